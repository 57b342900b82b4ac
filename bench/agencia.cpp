// The travel agency's purchase reports over a year of 100,000 supplier-invoice
// lines in 20,000 purchase folios (five supplier invoices of one line each per
// folio, each folio also sold on one sale invoice and one receipt): the
// purchases report by folio and the margin per purchase by month, each
// window's "Ejecutar" against one hand-written query returning the same rows
// (checked against the procedure's before the clock runs).
// Goal: each window within twice its query.
//
//   cmake --build build --target agencia && build/bench/agencia
// PostgreSQL too: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/agencia
// QV_BENCH_ROWS=N takes N supplier-invoice lines instead of 100,000.
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Meta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TstpAgcia.h"
#include "database/procedures/Procedures.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "reports/TfrmRepComprasAgcias.h"
#include "reports/TfrmRepUtilidadporCompra.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepComprasAgcias.h"
#include "ui_TfrmRepUtilidadporCompra.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include <algorithm>
#include <memory>

using namespace qv;

namespace {

// State shared by both benchmarks and main(): on top of the opened firm it keeps the procedure
// holder and the scripted dialogs alive between runs, so the data is loaded once and both windows
// read the same rows.
struct Firma : qv::bench::FirmaBench {
    // True only after firma() has loaded, committed and analysed everything; from then on firma()
    // returns at once.
    bool lista = false;
    // Owns the object behind the global stpAgcia, through which the benchmarks reach the report
    // procedures, so it has to live as long as they use that pointer.
    std::unique_ptr<TstpAgcia> agcia;
    // A message of a run is its failure, never a box waiting for a click.
    std::unique_ptr<ui::ScriptedDialogs> dlg;
};

Firma fi;

// The row count, the folio of each supplier invoice and the SQL that links invoices to folios all
// divide by this value, so they stay in step when it changes.
constexpr int kFacturasPorFolio = 5;
const QDate kInicio(2024, 1, 1);

// Returns the highest id in the table, or 0 when it is empty, so the loads can number their rows
// from the result plus one without meeting existing ids. Table and column names are pasted into
// the SQL unquoted, so they must be plain identifiers written in the code, never outside data.
qint64 maximo(db::Connection &cnn, const QString &tabla, const QString &id) {
    db::Query q(cnn, QStringLiteral("SELECT COALESCE(MAX(%1), 0) AS m FROM %2").arg(id, tabla));
    q.open();
    const qint64 m = q.field(QStringLiteral("m")).asInt64();
    q.close();
    return m;
}

// Opens the firm and loads its data on the first call, and returns the same firm on later ones.
// The ids are worked out here rather than read back: each table's rows follow its previous
// maximum, and the link statements at the end rely on that numbering.
Firma &firma() {
    if (fi.lista) return fi;
    procedures::registerAll();
    fi.abre(QStringLiteral("agencia"));
    fi.dbm->RazonSocial = QStringLiteral("VIAJES DE PRUEBA SA DE CV");
    fi.agcia = std::make_unique<TstpAgcia>();
    fi.dlg = std::make_unique<ui::ScriptedDialogs>();
    // The benchmarks take their procedures from this global, so it has to be set before either of
    // them dereferences it.
    stpAgcia = fi.agcia.get();
    auto &cnn = fi.dbm->cnnAdministrativo;
    const int pesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    // At least 50 lines are loaded, which is ten folios, however small the requested number is.
    const int lineas = std::max(kFacturasPorFolio * 10, bench::filasBench(100000));
    // The division drops a remainder: 5,003 lines asked for give 1,000 folios and 5,000 lines, so
    // each folio keeps exactly five supplier invoices.
    const int folios = lineas / kFacturasPorFolio;

    // One transaction covers the whole load; the linking statements further down read the rows
    // inserted earlier in it.
    db::Transaction t(cnn);
    // Fifty service suppliers and one customer.
    const qint64 baseProv = maximo(cnn, QStringLiteral("proveedores"), QStringLiteral("idproveedor"));
    {
        db::BulkInsert carga(cnn, QStringLiteral("proveedores"),
                             {QStringLiteral("idproveedor"), QStringLiteral("idempresa"), QStringLiteral("idsucursal"),
                              QStringLiteral("numproveedor"), QStringLiteral("nomproveedor"), QStringLiteral("rfc"),
                              QStringLiteral("tipoproveedor"), QStringLiteral("idmoneda")});
        // Supplier i gets id baseProv + i and number 9000 + i; the invoice loop rebuilds the same
        // id, number and name from its own counter, so the two must change together.
        for (int i = 1; i <= 50; ++i)
            carga.add({baseProv + i, 1, 1, 9000 + i, QStringLiteral("PROVEEDOR ") + QString::number(9000 + i),
                       QStringLiteral("XAXX010101000"), QStringLiteral("Servicios"), pesos});
        carga.finish();
    }
    // This one id is reused by the purchases, the sale invoices and the receipts.
    const qint64 cliente = maximo(cnn, QStringLiteral("clientes"), QStringLiteral("idcliente")) + 1;
    {
        db::BulkInsert carga(cnn, QStringLiteral("clientes"),
                             {QStringLiteral("idcliente"), QStringLiteral("idempresa"), QStringLiteral("idsucursal"),
                              QStringLiteral("numcliente"), QStringLiteral("nomcliente"), QStringLiteral("rfc"),
                              QStringLiteral("tipocliente"), QStringLiteral("idmoneda")});
        carga.add({cliente, 1, 1, 9001, QStringLiteral("CLIENTE VIAJERO"), QStringLiteral("XAXX010101000"),
                   QStringLiteral("Cliente"), pesos});
        carga.finish();
    }
    // The folios, spread over the year.
    const qint64 baseCompra = maximo(cnn, QStringLiteral("compras"), QStringLiteral("idcompra"));
    {
        db::BulkInsert carga(cnn, QStringLiteral("compras"),
                             {QStringLiteral("idcompra"), QStringLiteral("idempresa"), QStringLiteral("idsucursal"),
                              QStringLiteral("serie"), QStringLiteral("numcompra"), QStringLiteral("idcliente"),
                              QStringLiteral("idmoneda"), QStringLiteral("subtotal"), QStringLiteral("totalpagar"),
                              QStringLiteral("usuario")});
        // The id is baseCompra plus the folio number. The links compute idcompra from that sum, so
        // the numbers must run from 1 without gaps.
        for (int i = 1; i <= folios; ++i)
            carga.add({baseCompra + i, 1, 1, QStringLiteral("BN"), i, cliente, pesos,
                       QVariant::fromValue(qint64(5000000)), QVariant::fromValue(qint64(5000000)),
                       QStringLiteral("bench")});
        carga.finish();
    }
    // Five supplier invoices per folio, on days of the folio's own month;
    // then the sale invoice of each folio.
    const qint64 baseFactura = maximo(cnn, QStringLiteral("facturas"), QStringLiteral("idfactura"));
    {
        // Supplier and sale invoices go through the same insert and column list: the first leave
        // the customer at 0, the second leave the supplier at 0, and tipofactura tells them apart.
        db::BulkInsert carga(
            cnn, QStringLiteral("facturas"),
            {QStringLiteral("idfactura"), QStringLiteral("idempresa"), QStringLiteral("idsucursal"),
             QStringLiteral("idcliente"), QStringLiteral("nomcliente"), QStringLiteral("idproveedor"),
             QStringLiteral("numproveedor"), QStringLiteral("nomproveedor"), QStringLiteral("tipofactura"),
             QStringLiteral("numfactura"), QStringLiteral("numfaccomp"), QStringLiteral("idmoneda"),
             QStringLiteral("fechafactura"), QStringLiteral("subtotal"), QStringLiteral("iva"),
             QStringLiteral("totalpagar"), QStringLiteral("saldoapagar"), QStringLiteral("usuario")});
        const QString vacio = QStringLiteral("");
        for (int j = 1; j <= folios * kFacturasPorFolio; ++j) {
            // Five consecutive invoices share a folio: j = 5 gives 4 / 5 + 1 = 1, and j = 6 and j
            // = 7 give 2.
            const int folio = (j - 1) / kFacturasPorFolio + 1;
            // Cycles through the fifty suppliers: j = 50 gives k = 49, supplier 9050, and j = 51
            // starts again at 9001.
            const int k = (j - 1) % 50;
            // The folio picks the month and the place within the folio picks the day. The offsets
            // are 1, 6, 11, 16 and 21, so the dates are the 2nd, 7th, 12th, 17th and 22nd, which
            // exist in every month. For j = 7 the folio is 2 and the offset 6, giving February 7.
            const QDate dia = QDate(2024, (folio - 1) % 12 + 1, 1).addDays((j - 1) % kFacturasPorFolio * 5 + 1);
            // Totals vary from 1000000 to 1009600 in a cycle of 97, so neighbouring rows differ: j
            // = 7 gives 1000700.
            const qint64 total = 1000000 + qint64(j % 97) * 100;
            carga.add({baseFactura + j, 1, 1, 0, vacio, baseProv + k + 1, 9001 + k,
                       QStringLiteral("PROVEEDOR ") + QString::number(9001 + k), QStringLiteral("Proveedor"), j,
                       QStringLiteral("P") + QString::number(j), pesos, QDateTime(dia, QTime(9, 0)),
                       QVariant::fromValue(total), QVariant::fromValue(qint64(0)), QVariant::fromValue(total),
                       QVariant::fromValue(total), QStringLiteral("bench")});
        }
        // Sale invoices take the ids right after the last supplier invoice; with 20,000 folios
        // they start 100,000 ids further on.
        const qint64 baseVenta = baseFactura + qint64(folios) * kFacturasPorFolio;
        // numfactura is the folio number here, while supplier invoices number from 1 as well. The
        // same number therefore occurs under both types, and the link statements must filter by
        // tipofactura. The 28th falls after the folio's last supplier invoice and exists in every
        // month.
        for (int i = 1; i <= folios; ++i)
            carga.add({baseVenta + i, 1, 1, cliente, QStringLiteral("CLIENTE VIAJERO"), 0, 0, vacio,
                       QStringLiteral("Cliente"), i, vacio, pesos,
                       QDateTime(QDate(2024, (i - 1) % 12 + 1, 28), QTime(9, 0)), QVariant::fromValue(qint64(4000000)),
                       QVariant::fromValue(qint64(640000)), QVariant::fromValue(qint64(4640000)),
                       QVariant::fromValue(qint64(4640000)), QStringLiteral("bench")});
        carga.finish();
    }
    // One receipt per folio.
    const qint64 baseRecibo = maximo(cnn, QStringLiteral("recibos"), QStringLiteral("idrecibo"));
    {
        db::BulkInsert carga(cnn, QStringLiteral("recibos"),
                             {QStringLiteral("idrecibo"), QStringLiteral("idempresa"), QStringLiteral("idsucursal"),
                              QStringLiteral("idcliente"), QStringLiteral("numrecibo"), QStringLiteral("fecharecibo"),
                              QStringLiteral("subtotal"), QStringLiteral("totalpagar"), QStringLiteral("usuario")});
        // numrecibo is the folio number, which the receipt links add to baseCompra to find the
        // purchase.
        for (int i = 1; i <= folios; ++i)
            carga.add({baseRecibo + i, 1, 1, cliente, i, QDateTime(QDate(2024, (i - 1) % 12 + 1, 27), QTime(9, 0)),
                       QVariant::fromValue(qint64(1500000)), QVariant::fromValue(qint64(1500000)),
                       QStringLiteral("bench")});
        carga.finish();
    }
    // The supplier invoices' lines and every link, each in one statement.
    db::Query det(cnn, QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, numpartida, idproducto, "
                                      "descripcion, preciounitario, cantidad, importe, subtotal, iva, totalpagar) "
                                      "SELECT idfactura, 1, 0, 'BOLETO', totalpagar, 10000, totalpagar, totalpagar, "
                                      "0, totalpagar FROM facturas WHERE usuario = 'bench' AND tipofactura = "
                                      "'Proveedor'"));
    // Gives each supplier invoice a single line carrying its whole total with no tax; sale
    // invoices get no lines. The filter on usuario keeps the statement to rows loaded here.
    det.exec();
    db::Query ligas(cnn,
                    QStringLiteral("INSERT INTO \"compras detalles\" (idcompra, tipodocumento, iddocumento, usuario) "
                                   "SELECT :c + (numfactura - 1) / :n + 1, 'Factura', idfactura, 'bench' FROM "
                                   "facturas WHERE usuario = 'bench' AND tipofactura = 'Proveedor'"));
    // The integer division repeats the folio formula of the invoice loop: invoice 7 with n = 5
    // gives 6 / 5 + 1 = 2, hence purchase baseCompra + 2.
    ligas.bind(QStringLiteral("c"), baseCompra).bind(QStringLiteral("n"), kFacturasPorFolio).exec();
    db::Query ventas(cnn, QStringLiteral("INSERT INTO \"compras detalles\" (idcompra, tipodocumento, iddocumento, "
                                         "usuario) SELECT :c + numfactura, 'Factura', idfactura, 'bench' FROM "
                                         "facturas WHERE usuario = 'bench' AND tipofactura = 'Cliente'"));
    // With one sale invoice per folio, its number is already the folio number and needs no
    // division.
    ventas.bind(QStringLiteral("c"), baseCompra).exec();
    db::Query recibos(cnn, QStringLiteral("INSERT INTO \"compras detalles\" (idcompra, tipodocumento, iddocumento, "
                                          "usuario) SELECT :c + numrecibo, 'Recibo', idrecibo, 'bench' FROM "
                                          "recibos WHERE usuario = 'bench'"));
    // iddocumento points into recibos here and into facturas in the other links. The two id ranges
    // can overlap, so tipodocumento must be checked along with the id in any join.
    recibos.bind(QStringLiteral("c"), baseCompra).exec();
    // The commit has to come before the next statement, because PostgreSQL refuses VACUUM inside a
    // transaction block.
    t.commit();
    // Refreshes the planner's statistics after the bulk load, so that the procedures and the
    // hand-written queries are planned for the tables' real sizes.
    cnn.execute(cnn.engine() == db::Engine::PostgreSQL ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    fi.lista = true;
    return fi;
}

// The window's run against its query; a message of the run is its failure,
// and so is a query that does not return the procedure's rows (`p`, with
// the window's values set).
template <class Ventana>
void compara(benchmark::State &state, Ventana &w, db::StoredProc &p, const QString &base, QTableView *grid) {
    // The caller has already cleared the procedure and set the report's own values; only the
    // company and branch, common to both reports, are added here.
    p.setParam(QStringLiteral("pIDEmpresa"), 1);
    p.setParam(QStringLiteral("pIDSucursal"), 1);
    p.execute();
    // An empty text means the procedure and the query agree; otherwise it describes the difference
    // and the benchmark stops before timing anything.
    const QString difiere = bench::difiereDe(p.rows(), dbmAdministrativo->cnnAdministrativo, base);
    p.close();
    if (!difiere.isEmpty()) return state.SkipWithError(qPrintable(difiere));
    // Forgets messages raised before this point, so the check after the comparison sees only those
    // of the window's run.
    fi.dlg->clear();
    bench::comparaVentana(state, dbmAdministrativo->cnnAdministrativo, w, base, grid);
    if (!fi.dlg->texts().isEmpty()) state.SkipWithError(qPrintable(fi.dlg->texts().join(u'|')));
}

// The year's purchases by folio against one query of the same supplier-invoice
// lines: within twice its time.
void BM_ComprasPorFolioContraConsulta(benchmark::State &state) {
    // Comes first because it sets stpAgcia and the firm's connection used below; if this benchmark
    // runs first, the load also happens here, before the comparison.
    firma();
    TfrmRepComprasAgcias w;
    w.TipoReporte = QStringLiteral("POR COMPRAS");
    w.show();
    // Months 1 to 12 of 2024 are stated three times: in the window, in the query's date range and
    // in the procedure's parameters. A change to one needs the same change in the others, or the
    // sides no longer cover the same rows.
    w.ui->edtInicial->setText(QStringLiteral("1"));
    w.ui->edtFinal->setText(QStringLiteral("12"));
    w.ui->edtEjercicio->setText(QStringLiteral("2024"));
    const QString base = QStringLiteral(
        "SELECT idcompra, numcompra, nomcliente, fechafactura, idproveedorfac, numproveedorfac, nomproveedorprov, "
        "nomcuentacontable, subtotaldet, ivadet, totalpagardet, totalpagar FROM vista_compras_facturas "
        "WHERE idempresa = 1 AND idsucursal = 1 AND tipofactura = 'Proveedor' AND fechafactura >= '2024-01-01' "
        "AND fechafactura < '2025-01-01' ORDER BY numcompra, idcompra, idfactura");
    db::StoredProc &p = stpAgcia->RepComprasFecha;
    // The procedure object belongs to the shared stpAgcia, so values from an earlier use are
    // cleared before the new ones are set.
    p.clearParams();
    p.setParam(QStringLiteral("pTipoReporte"), QStringLiteral("POR COMPRAS"));
    p.setParam(QStringLiteral("pTipoBusqueda"), QStringLiteral("Por Periodo"));
    // The query has no condition on supplier, folio range or single date, so the zeros and the
    // 1900 date passed for them must not narrow the procedure's rows.
    p.setParam(QStringLiteral("pIDProveedor"), 0);
    p.setParam(QStringLiteral("pEjercicio"), 2024);
    p.setParam(QStringLiteral("pMesInicial"), 1);
    p.setParam(QStringLiteral("pMesFinal"), 12);
    p.setParam(QStringLiteral("pFolioIni"), 0);
    p.setParam(QStringLiteral("pFolioFin"), 0);
    p.setParam(QStringLiteral("pFecha"), QDate(1900, 1, 1).startOfDay());
    compara(state, w, p, base, w.ui->grdRepCompras);
}
// A fixed count of one stops the library from calling the function again with growing iteration
// counts, which would repeat the row check and rebuild the window each time.
BENCHMARK(BM_ComprasPorFolioContraConsulta)->Unit(benchmark::kMillisecond)->Iterations(1);

// The year's margin per purchase by month against one query of the same
// documents of each folio: within twice its time.
void BM_MargenPorMesContraConsulta(benchmark::State &state) {
    firma();
    TfrmRepUtilidadporCompra w;
    w.show();
    // click() emits clicked() as a user's press does, whereas setChecked() would not, so handlers
    // tied to that signal run too.
    w.ui->rbPorMes->click();
    w.ui->edtInicial->setText(QStringLiteral("1"));
    w.ui->edtFinal->setText(QStringLiteral("12"));
    w.ui->edtEjercicio->setText(QStringLiteral("2024"));
    // The documents of each folio with its customer or supplier, cancelled
    // sale documents left out.
    const QString base = QStringLiteral(
        "SELECT c.idcompra, c.numcompra, m.fechamax, CASE WHEN d.tipodocumento = 'Recibo' THEN 'RECIBO' "
        "WHEN f.tipofactura = 'Cliente' THEN 'FACTURA' ELSE 'COMPRA' END AS tipo, "
        "COALESCE(f.fechafactura, r.fecharecibo) AS fecha, "
        "CASE WHEN f.tipofactura = 'Proveedor' THEN '' ELSE COALESCE(cl.nomcliente, '') END AS cliente, "
        "CASE WHEN f.tipofactura = 'Proveedor' THEN f.nomproveedor ELSE '' END AS proveedor, "
        "COALESCE(f.totalpagar, r.totalpagar) AS total "
        "FROM (SELECT d.idcompra, MAX(f.fechafactura) AS fechamax FROM \"compras detalles\" d JOIN facturas f ON "
        "f.idfactura = d.iddocumento AND f.tipofactura = 'Proveedor' WHERE d.tipodocumento = 'Factura' GROUP BY "
        "d.idcompra) m JOIN compras c ON c.idcompra = m.idcompra JOIN \"compras detalles\" d ON d.idcompra = "
        "c.idcompra LEFT JOIN facturas f ON d.tipodocumento = 'Factura' AND f.idfactura = d.iddocumento "
        "LEFT JOIN recibos r ON d.tipodocumento = 'Recibo' AND r.idrecibo = d.iddocumento "
        "LEFT JOIN clientes cl ON cl.idcliente = COALESCE(f.idcliente, r.idcliente) "
        "WHERE c.idempresa = 1 AND c.idsucursal = 1 AND m.fechamax >= '2024-01-01' AND m.fechamax < '2025-01-01' "
        "AND (f.tipofactura = 'Proveedor' OR f.estadofactura <> 'Cancelado' OR r.estadoregistro <> 'Cancelado') "
        "ORDER BY 3, 2, 1, 4, 5");
    // The query first finds each purchase's latest supplier invoice date and selects by that, then
    // joins all the purchase's documents. A folio whose last supplier invoice is on January 22
    // therefore also brings in its receipt of the 27th and its sale invoice of the 28th. The
    // parameters below must describe the same selection.
    db::StoredProc &p = stpAgcia->RepComprasUtilidad;
    p.clearParams();
    p.setParam(QStringLiteral("pTipoBusqueda"), QStringLiteral("Por Mes"));
    // The query does not filter by purchase number, so 0 has to leave the monthly search open to
    // every folio.
    p.setParam(QStringLiteral("pNumCompra"), 0);
    p.setParam(QStringLiteral("pEjercicio"), 2024);
    p.setParam(QStringLiteral("pMesInicial"), 1);
    p.setParam(QStringLiteral("pMesFinal"), 12);
    compara(state, w, p, base, w.ui->grdRepCompras);
}
BENCHMARK(BM_MargenPorMesContraConsulta)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    // firma() does nothing once the data is loaded, so this callback and the calls inside the
    // benchmarks can come in any order. The lambda drops the returned reference and needs no
    // capture, since the firm is a global.
    return qv::bench::principalFirma(argc, argv, fi, [] { firma(); });
}
