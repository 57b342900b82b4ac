// The ledger review's heaviest reads over one million ledger movements: the
// sales entry of a month, a bank account's month of cheque entries, the
// entry of a month's supplier credit notes (whole and narrowed by currency,
// supplier type and entry) and the entry of a month's customer advances
// applied to invoices, each laid out in its entry grid, against one
// hand-written grouped query over the same movements in the same run.
//
//   ninja -C build supervision && build/bench/supervision
// PostgreSQL: QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres (see FirmaBench).
// QV_BENCH_ROWS changes the size.
#include "accounting/reportes/MarcoReporte.h"
#include "accounting/supervision/PolizasCheques.h"
#include "accounting/supervision/TfrmSupervisionAntCtes.h"
#include "accounting/supervision/TfrmSupervisionNotas.h"
#include "accounting/supervision/TfrmSupervisionVentas.h"
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "bench/Listado.h"
#include "bench/Meta.h"
#include "database/procedures/Procedures.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/sheet/ModeloRejilla.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <algorithm>
#include <functional>

using namespace qv;

namespace {

// The measured period, 2022-03, has to be one that periodo in carga produces. That function yields
// the years 2020 to 2024, and an unseeded period would leave both totals at zero, which informa
// reports as an error.
constexpr int kEjercicio = 2022;
// Must stay between 2 and 11: notasYAnticipos dates a quarter of its rows in kMes - 1, and the
// base query for advances ends at the first day of kMes + 1, so both have to be months of the same
// year.
constexpr int kMes = 3;
// Cheque c is drawn on cuentas[c % kBancos]. The cheques of the measured month are numbers 36, 96,
// 156 and so on, all multiples of 4, so they all fall on cuentas[0], the account carga keeps in
// bancoMedido. Changing this value or periodo changes how many the cheque benchmark finds.
constexpr int kBancos = 4;
// Supplier credit notes and customer advances seeded into the big ledger;
// one in four falls in the month before the measured one.
constexpr int kNotas = 4000;
constexpr int kAnticipos = 4000;
// Credit notes take the entry ids 1 to 3 in turn (1 + k % 3); the narrowed run of
// BM_PolizaDevolucionesMes asks for entry 1.
constexpr int kPolizasNotas = 3;

bench::FirmaBench firma;
// Set at the first attempt to load, whether or not it succeeds, so the seeding runs at most once
// per process; errorCarga tells the two outcomes apart.
bool listo = false;
QString errorCarga;
int bancoMedido = 0;
int idPesos = 0, idDolares = 0;

// Usable once firma.abre has run; every use here comes after that call in carga.
db::Connection &conn() {
    return firma.dbm->cnnAdministrativo;
}

// Reads the column named id, so each query passed here has to alias its key that way. The order of
// the result is the query's own, and callers index into it by position.
std::vector<qint64> ids(const QString &sql) {
    std::vector<qint64> r;
    db::Query q(conn(), sql);
    for (q.open(); !q.eof(); q.next()) r.push_back(q.field(QStringLiteral("id")).asInt64());
    return r;
}

// 40 major accounts of 9 subaccounts each.
std::vector<qint64> catalogo() {
    const QStringList cols = {QStringLiteral("idempresa"),         QStringLiteral("idsucursal"),
                              QStringLiteral("nivelcuenta"),       QStringLiteral("posicion"),
                              QStringLiteral("numcuentacontable"), QStringLiteral("nomcuentacontable"),
                              QStringLiteral("naturaleza"),        QStringLiteral("tipocuenta"),
                              QStringLiteral("idctamayor"),        QStringLiteral("esctamayor")};
    {
        db::BulkInsert ins(conn(), QStringLiteral("catalogo cuentas contables"), cols);
        for (int m = 0; m < 40; ++m)
            ins.add({1, 1, 1, 100 + m, QString::number(100 + m), QStringLiteral("MAYOR %1").arg(m),
                     QStringLiteral("Deudora"), QStringLiteral("Balance"), 0, 1});
        ins.finish();
    }
    // The subaccounts need the generated ids of their major accounts, so the majors are finished
    // first and read back. Ordering by posicion makes mayores[m] the account numbered 100 + m:
    // mayores[3] is 103, the parent of 103.1 to 103.9.
    const std::vector<qint64> mayores = ids(QStringLiteral(
        "SELECT idcuentacontable AS id FROM \"catalogo cuentas contables\" WHERE esctamayor = 1 AND posicion >= 100 "
        "ORDER BY posicion"));
    {
        db::BulkInsert ins(conn(), QStringLiteral("catalogo cuentas contables"), cols);
        for (int m = 0; m < 40; ++m)
            for (int s = 1; s <= 9; ++s)
                ins.add({1, 1, 2, s, QStringLiteral("%1.%2").arg(100 + m).arg(s), QStringLiteral("Subcuenta %1").arg(s),
                         QStringLiteral("Deudora"), QStringLiteral("Balance"), mayores[size_t(m)], 0});
        ins.finish();
    }
    // Returns the 360 subaccounts (40 times 9) and not the majors, which the join to a parent at
    // posicion 100 or above leaves out. The fixed order keeps the account picked for a given
    // movement the same from run to run.
    return ids(
        QStringLiteral("SELECT c.idcuentacontable AS id FROM \"catalogo cuentas contables\" c "
                       "JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idctamayor "
                       "WHERE m.posicion >= 100 ORDER BY c.idcuentacontable"));
}

// The month's supplier credit notes (two suppliers, goods and services, in
// pesos and in dollars, spread over a few entries) and customer advances
// applied to invoices, each with a debit and a credit line in the ledger:
// a note's lines name it as their document, an application's lines name
// the invoice and, as reference, the advance.
void notasYAnticipos(const std::vector<qint64> &cuentas, qint64 factura0, int facturas, int movimiento0) {
    idPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    idDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    // Multiples of 4 go to February and the rest to March: 3,000 of the 4,000 notes, and as many
    // advances, are in the measured month. The February rows are there for the month filter to
    // reject.
    const auto enMes = [](int k) { return k % 4 == 0 ? kMes - 1 : kMes; };
    const auto moneda = [](int k) { return k % 2 ? idDolares : idPesos; };
    {
        db::BulkInsert ins(conn(), QStringLiteral("proveedores"),
                           {QStringLiteral("idempresa"), QStringLiteral("numproveedor"), QStringLiteral("idmoneda"),
                            QStringLiteral("nomproveedor"), QStringLiteral("tipoproveedor")});
        ins.add({1, 880001, idPesos, QStringLiteral("PROVEEDOR DE BIENES"), QStringLiteral("Bienes")});
        ins.add({1, 880002, idPesos, QStringLiteral("PROVEEDOR DE SERVICIOS"), QStringLiteral("Servicios")});
        ins.finish();
    }
    // Ordered by supplier number, so index 0 is the goods supplier and index 1 the services one;
    // the notes below rely on that.
    const std::vector<qint64> proveedores =
        ids(QStringLiteral("SELECT idproveedor AS id FROM proveedores WHERE numproveedor >= 880001 "
                           "ORDER BY numproveedor"));
    {
        db::BulkInsert ins(conn(), QStringLiteral("notas"),
                           {QStringLiteral("idempresa"), QStringLiteral("idsucursal"), QStringLiteral("idproveedor"),
                            QStringLiteral("numnota"), QStringLiteral("tiponota"), QStringLiteral("tipofactura"),
                            QStringLiteral("fecha"), QStringLiteral("totalpagar"), QStringLiteral("idmoneda"),
                            QStringLiteral("idpoliza"), QStringLiteral("usuario")});
        // k % 3 % 2 gives 0, 1, 0, so two notes in three belong to the goods supplier. The
        // narrowed benchmark wants pesos (k even), goods, entry 1 (k % 3 == 0) and March (k % 4 !=
        // 0), which leaves k = 6, 18, 30 and so on: 333 notes. Days stop at 28, so every date is
        // valid in February too.
        for (int k = 0; k < kNotas; ++k)
            ins.add({1, 1, proveedores[size_t(k % 3 % 2)], 700000 + k, QStringLiteral("Crédito"),
                     QStringLiteral("Proveedor"), QDateTime(QDate(kEjercicio, enMes(k), 1 + k % 28), QTime(9, 0)),
                     QVariant::fromValue(qint64(1000000 + k * 100)), moneda(k), 1 + k % kPolizasNotas,
                     QStringLiteral("bench")});
        ins.finish();
    }
    {
        db::BulkInsert ins(conn(), QStringLiteral("anticipos"),
                           {QStringLiteral("idempresa"), QStringLiteral("idsucursal"), QStringLiteral("tipoanticipo"),
                            QStringLiteral("idcliente"), QStringLiteral("numanticipo"), QStringLiteral("fechaanticipo"),
                            QStringLiteral("totalanticipo"), QStringLiteral("idmoneda"), QStringLiteral("usuario")});
        // Even k means pesos and k % 4 != 0 means March, so the advances benchmark finds k = 2, 6,
        // 10 and so on: 1,000 of the 4,000.
        for (int k = 0; k < kAnticipos; ++k)
            ins.add({1, 1, QStringLiteral("Cliente"), 1 + k % 50, 700000 + k,
                     QDateTime(QDate(kEjercicio, enMes(k), 1 + k % 28), QTime(9, 0)),
                     QVariant::fromValue(qint64(2000000 + k * 100)), moneda(k), QStringLiteral("bench")});
        ins.finish();
    }
    // The ledger lines below address note k as nota0 + k and advance k as anticipo0 + k. This
    // depends on the bulk insert having received consecutive ids in the order the rows were added;
    // a gap would tie lines to the wrong document.
    const qint64 nota0 = ids(QStringLiteral("SELECT MIN(idnota) AS id FROM notas WHERE usuario = 'bench'"))[0];
    const qint64 anticipo0 =
        ids(QStringLiteral("SELECT MIN(idanticipo) AS id FROM anticipos WHERE usuario = 'bench'"))[0];
    db::BulkInsert ins(conn(), QStringLiteral("contabilidad"),
                       {QStringLiteral("idempresa"), QStringLiteral("nummovimiento"), QStringLiteral("tipomovimiento"),
                        QStringLiteral("idcuentacontable"), QStringLiteral("importe"), QStringLiteral("iddocumento"),
                        QStringLiteral("documento"), QStringLiteral("iddocumentoref"), QStringLiteral("documentoref"),
                        QStringLiteral("tipopoliza"), QStringLiteral("fecha"), QStringLiteral("ejercicio"),
                        QStringLiteral("mes"), QStringLiteral("descripcion")});
    const QString cargo = QStringLiteral("Cargo"), abono = QStringLiteral("Abono");
    // Writes the debit and the credit of one movement, equal in amount and dated like document k.
    // The documento list holds, in order, iddocumento, documento, iddocumentoref and documentoref.
    const auto lineas = [&](int mov, int k, const QVariant &importe, const QVariantList &documento,
                            const QString &tipoPoliza) {
        const int m = enMes(k);
        for (int lado = 0; lado < 2; ++lado) {
            // The two sides lie 17 places apart in the list of accounts, so they never share one:
            // k = 40 debits index 440 % 360 = 80 and credits index 457 % 360 = 97.
            const qint64 cuenta = cuentas[size_t((k * 11 + lado * 17) % int(cuentas.size()))];
            ins.add({1, mov, lado ? abono : cargo, cuenta, importe, documento[0], documento[1], documento[2],
                     documento[3], tipoPoliza, QDate(kEjercicio, m, 1 + k % 28), kEjercicio, m,
                     QStringLiteral("Movimiento")});
        }
    };
    // Movement numbers start at movimiento0, which carga passes as the ledger's line count. The
    // operations there use numbers up to about half of it, so the two sets cannot collide. Each
    // amount is the same raw figure as the note's totalpagar.
    for (int k = 0; k < kNotas; ++k)
        lineas(movimiento0 + k, k, QVariant::fromValue(Currency::fromRaw(1000000 + k * 100)),
               {nota0 + k, QStringLiteral("Nota"), 0, QStringLiteral("")}, QStringLiteral("Nota"));
    // Numbered after the last note. The invoice wraps with k % facturas because a small
    // QV_BENCH_ROWS seeds fewer invoices than there are advances. The 'Anti' reference keeps these
    // lines out of the sales base query, which asks for an empty documentoref.
    for (int k = 0; k < kAnticipos; ++k)
        lineas(movimiento0 + kNotas + k, k, QVariant::fromValue(Currency::fromRaw(2000000 + k * 100)),
               {factura0 + k % facturas, QStringLiteral("Fac"), anticipo0 + k, QStringLiteral("Anti")},
               QStringLiteral("Ingresos"));
    ins.finish();
}

// Every seventh operation pays a cheque from one of four bank accounts; the
// others issue customer invoices (one invoice per four operations); amounts
// in whole cents, as the entries show them.
void carga() {
    if (listo) return;
    // Raised before the work starts, so a failed load is not repeated by the next benchmark over a
    // half-filled database.
    listo = true;
    try {
        firma.abre(QStringLiteral("supervision"));
        procedures::registerAll();
        const std::vector<qint64> cuentas = catalogo();
        const int n = bench::filasBench();
        // Each operation is a debit line and a credit line, rounded up so that an odd n still
        // counts its last one: n = 7 gives 4 operations, the fourth with a debit alone.
        const int operaciones = (n + 1) / 2;
        // The year advances with every operation and the month with every fifth, so the pattern
        // repeats every 60. Operation 12 gives 2020 + 12 % 5 = 2022 and 1 + 12 / 5 % 12 = 3, the
        // measured month, and so do 72, 132 and on: one operation in sixty.
        const auto periodo = [](int mov) { return std::pair{2020 + (mov % 5), 1 + (mov / 5) % 12}; };
        db::Transaction tr(conn());
        {
            db::BulkInsert ins(
                conn(), QStringLiteral("facturas"),
                {QStringLiteral("idempresa"), QStringLiteral("idsucursal"), QStringLiteral("idcliente"),
                 QStringLiteral("numcliente"), QStringLiteral("nomcliente"), QStringLiteral("tipofactura"),
                 QStringLiteral("numfactura"), QStringLiteral("numfaccomp"), QStringLiteral("fechafactura"),
                 QStringLiteral("tipocomprobante"), QStringLiteral("usuario")});
            // The ledger refers to invoice mov / 4, whose highest value is (operaciones - 1) / 4,
            // so this count covers every reference whatever the remainder. The cheque loop below
            // adds one for the same reason with 7.
            for (int k = 0; k < operaciones / 4 + 1; ++k)
                ins.add({1, 1, 1 + k % 50, 1 + k % 50, QStringLiteral("Cliente"), QStringLiteral("Cliente"), 900000 + k,
                         QStringLiteral("B%1").arg(k), QDateTime(QDate(2020, 1, 1), QTime(9, 0)),
                         QStringLiteral("ingreso"), QStringLiteral("bench")});
            ins.finish();
        }
        {
            db::BulkInsert ins(
                conn(), QStringLiteral("cheques"),
                {QStringLiteral("idempresa"), QStringLiteral("idsucursal"), QStringLiteral("idbancocuenta"),
                 QStringLiteral("tipocheque"), QStringLiteral("numcheque"), QStringLiteral("numchequecomp"),
                 QStringLiteral("ejercicio"), QStringLiteral("mes"), QStringLiteral("fecha"),
                 QStringLiteral("totalcheque"), QStringLiteral("beneficiario"), QStringLiteral("usuario")});
            for (int c = 0; c < operaciones / 7 + 1; ++c) {
                // Cheque c is paid by operation 7 * c, so taking the period of that operation puts
                // the cheque in the same year and month as its ledger lines. Cheque 36 belongs to
                // operation 252, and 252 % 60 = 12 makes it March 2022. The day may differ between
                // the two.
                const auto [y, m] = periodo(7 * c);
                ins.add({1, 1, cuentas[size_t(c % kBancos)], QStringLiteral("Cheque"), c + 1, QString::number(c + 1), y,
                         m, QDate(y, m, 1 + c % 28), 0, QStringLiteral("Proveedor"), QStringLiteral("bench")});
            }
            ins.finish();
        }
        // As with the notes, invoice k is taken to be factura0 + k and cheque c to be cheque0 + c,
        // so the ids must be consecutive in insertion order.
        const qint64 factura0 =
            ids(QStringLiteral("SELECT MIN(idfactura) AS id FROM facturas WHERE usuario = 'bench'"))[0];
        const qint64 cheque0 =
            ids(QStringLiteral("SELECT MIN(idcheque) AS id FROM cheques WHERE usuario = 'bench'"))[0];
        bancoMedido = int(cuentas[0]);
        {
            const QStringList cols = {QStringLiteral("idempresa"),
                                      QStringLiteral("nummovimiento"),
                                      QStringLiteral("tipomovimiento"),
                                      QStringLiteral("idcuentacontable"),
                                      QStringLiteral("importe"),
                                      QStringLiteral("iddocumento"),
                                      QStringLiteral("documento"),
                                      QStringLiteral("iddocumentoref"),
                                      QStringLiteral("documentoref"),
                                      QStringLiteral("tipopoliza"),
                                      QStringLiteral("fecha"),
                                      QStringLiteral("ejercicio"),
                                      QStringLiteral("mes"),
                                      QStringLiteral("descripcion")};
            const QString cargo = QStringLiteral("Cargo"), abono = QStringLiteral("Abono"), fac = QStringLiteral("Fac"),
                          ch = QStringLiteral("CH"), vacio = QStringLiteral(""), texto = QStringLiteral("Movimiento");
            db::BulkInsert ins(conn(), QStringLiteral("contabilidad"), cols);
            for (int i = 0; i < n; ++i) {
                const int mov = i / 2;
                const auto [y, m] = periodo(mov);
                // Debit and credit fall 13 places apart among the 360 accounts: operation 12 uses
                // indexes 84 and 97.
                const qint64 cuenta = cuentas[size_t((mov * 7 + (i % 2) * 13) % int(cuentas.size()))];
                // Derived from mov and not from i, so both lines of an operation carry the same
                // amount and the entry balances.
                const QVariant importe = QVariant::fromValue(Currency::fromRaw(1000000 + (mov % 9973) * 100));
                if (mov % 7 == 0) {
                    // The cheque is named both as document and as reference; the cheque base query
                    // joins on the reference. Operation 252 names cheque0 + 36.
                    const qint64 cheque = cheque0 + mov / 7;
                    ins.add({1, mov, i % 2 ? abono : cargo, cuenta, importe, cheque, ch, cheque, ch,
                             QStringLiteral("Egresos"), QDate(y, m, 1 + mov % 28), y, m, texto});
                } else {
                    // Operations 12 to 15 share invoice factura0 + 3, except 14, which is a
                    // multiple of 7 and pays a cheque. The empty reference is what the sales base
                    // query selects on.
                    ins.add({1, mov, i % 2 ? abono : cargo, cuenta, importe, factura0 + mov / 4, fac, 0, vacio,
                             QStringLiteral("Ventas"), QDate(y, m, 1 + mov % 28), y, m, texto});
                }
            }
            ins.finish();
        }
        notasYAnticipos(cuentas, factura0, operaciones / 4 + 1, n);
        tr.commit();
        // Refreshes the planner's statistics once the rows are committed, so that neither side is
        // timed with plans chosen for nearly empty tables.
        conn().execute(QStringLiteral("ANALYZE"));
    } catch (const std::exception &e) {
        // Kept instead of rethrown: preparado turns the text into a skip message for every
        // benchmark.
        errorCarga = QString::fromUtf8(e.what());
    }
}

// Each benchmark calls this first and returns at once on false, before touching the connection or
// the seeded ids.
bool preparado(benchmark::State &state) {
    carga();
    if (!errorCarga.isEmpty()) state.SkipWithError(errorCarga.toStdString().c_str());
    return errorCarga.isEmpty();
}

// Debits plus credits of every "SUMAS IGUALES" row of an entry grid.
qint64 sumas(const ModeloRejilla &m, int cargos, int abonos) {
    // Adds both sides because the base queries also sum debits and credits together. The scan
    // begins at row 3, past the three rows that rejilla adds. A grid without a total row gives 0,
    // which informa rejects.
    qint64 s = 0;
    for (int f = 3; f < m.rowCount(); ++f)
        if (m.celda(2, f) == QLatin1String("SUMAS IGUALES"))
            s += MarcoReporte::ImporteDeCelda(m.celda(cargos, f)) + MarcoReporte::ImporteDeCelda(m.celda(abonos, f));
    return s;
}

// Runs a grouped query and adds up its groups, so the query must call its sum s. The parameters
// are bound through liga before the query opens.
qint64 base(const QString &sql, const std::function<void(db::Query &)> &liga) {
    db::Query q(conn(), sql);
    liga(q);
    qint64 s = 0;
    for (q.open(); !q.eof(); q.next()) s += q.field(QStringLiteral("s")).asInt64();
    return s;
}

void informa(benchmark::State &state, std::pair<double, double> t, qint64 nuestro, qint64 esperado, int filas) {
    // Compares totals, so a fast run that dropped or repeated lines is not accepted. Zero is
    // refused even when both sides agree, since two empty results would match without having
    // measured anything.
    if (nuestro != esperado || nuestro == 0)
        state.SkipWithError(QStringLiteral("las cifras no coinciden con la consulta base: %1 / %2")
                                .arg(nuestro)
                                .arg(esperado)
                                .toStdString()
                                .c_str());
    state.counters["filas_leidas"] = filas;
    state.counters["segundos"] = t.first;
    state.counters["consulta_s"] = t.second;
    // Time of the program's own fill over time of the base query; the goal is at most 2.
    state.counters["razon"] = t.first / t.second;
    bench::meta(state, t.first / t.second, 2.0, bench::Sentido::CuandoMucho);
}

// The caller owns the grid returned; both users hold it in a unique_ptr.
ModeloRejilla *rejilla() {
    auto *m = new ModeloRejilla(6);
    for (int i = 0; i < 3; ++i) m->agregaFila();
    return m;
}

void BM_PolizaVentasMes(benchmark::State &state) {
    if (!preparado(state)) return;
    std::unique_ptr<ModeloRejilla> m(rejilla());
    qint64 nuestro = 0, esperado = 0;
    // The same grid is filled again on every run, so the figures agree at the end only if each
    // fill replaces the rows of the one before.
    const auto corre = [&] { TfrmSupervisionVentas::LlenaPolizaVentas(conn(), 1, kEjercicio, kMes, *m); };
    // The ratio comes from this paired comparison, while the loop below gives the time the
    // benchmark library reports. The second function also leaves in esperado the total that
    // informa checks.
    const auto t = bench::comparaContando(state, conn(), corre, [&] {
        esperado = base(QStringLiteral("SELECT co.idcuentacontable, co.tipomovimiento, SUM(co.importe) AS s "
                                       "FROM contabilidad co JOIN facturas f ON f.idfactura = co.iddocumento "
                                       "WHERE co.idempresa = 1 AND co.ejercicio = :y AND co.mes = :m "
                                       "AND co.documento = 'Fac' AND co.documentoref = '' "
                                       "AND f.tipofactura = 'Cliente' GROUP BY co.idcuentacontable, co.tipomovimiento"),
                        [](db::Query &q) { q.bind(QStringLiteral("y"), kEjercicio).bind(QStringLiteral("m"), kMes); });
    });
    for (auto _ : state) corre();
    nuestro = sumas(*m, 4, 5);
    informa(state, t, nuestro, esperado, m->rowCount());
}

void BM_PolizasChequesMes(benchmark::State &state) {
    if (!preparado(state)) return;
    std::unique_ptr<ModeloRejilla> m(rejilla());
    qint64 nuestro = 0, esperado = 0;
    PolizasCheques p;
    p.IDEmpresa = 1;
    p.IDSucursal = 1;
    p.IDBancoCuenta = bancoMedido;
    p.Ejercicio = kEjercicio;
    p.Mes = kMes;
    p.TipoCheque = QStringLiteral("Cheque");
    const auto corre = [&] { p.Llena(conn(), *m); };
    const auto t = bench::comparaContando(state, conn(), corre, [&] {
        esperado =
            base(QStringLiteral("SELECT ch.idcheque, co.idcuentacontable, co.tipomovimiento, SUM(co.importe) AS s "
                                "FROM cheques ch JOIN contabilidad co ON co.iddocumentoref = ch.idcheque "
                                "AND co.documentoref = 'CH' WHERE ch.idempresa = 1 AND ch.idbancocuenta = :b "
                                "AND ch.ejercicio = :y AND ch.mes = :m AND ch.tipocheque = 'Cheque' "
                                "GROUP BY ch.idcheque, co.idcuentacontable, co.tipomovimiento"),
                 [](db::Query &q) {
                     q.bind(QStringLiteral("b"), bancoMedido).bind(QStringLiteral("y"), kEjercicio);
                     q.bind(QStringLiteral("m"), kMes);
                 });
    });
    for (auto _ : state) corre();
    // Debit and credit are in columns 3 and 4 of the cheque grid, one to the left of the other
    // entry grids.
    nuestro = sumas(*m, 3, 4);
    informa(state, t, nuestro, esperado, m->rowCount());
}

// The entry grid a supervision window fills.
ModeloRejilla &rejillaDe(QWidget &ventana, const char *nombre) {
    // The name must be that of a QTableView inside the window: findChild returns null for an
    // unknown one, and the result is dereferenced unchecked.
    return *MarcoReporte::Modelo(ventana.findChild<QTableView *>(QString::fromLatin1(nombre)));
}

// Argument 0: every note of the month; 1: pesos, goods suppliers, one entry.
void BM_PolizaDevolucionesMes(benchmark::State &state) {
    if (!preparado(state)) return;
    const bool acotada = state.range(0) == 1;
    TfrmSupervisionNotas w;
    w.Ejercicio = kEjercicio;
    w.Mes = kMes;
    if (acotada) {
        w.IDMoneda = idPesos;
        w.TipoProveedor = QStringLiteral("Bienes");
        w.IDPoliza = 1;
    }
    qint64 esperado = 0;
    const auto corre = [&] { w.LlenaPoliza(); };
    // These conditions have to mirror the three window fields set above, or the two totals would
    // cover different notes.
    const QString filtros = acotada ? QStringLiteral(
                                          " AND n.idmoneda = :mon AND p.tipoproveedor = 'Bienes' "
                                          "AND n.idpoliza = 1")
                                    : QString();
    const auto t = bench::comparaContando(state, conn(), corre, [&] {
        esperado = base(QStringLiteral("SELECT co.idcuentacontable, co.tipomovimiento, SUM(co.importe) AS s "
                                       "FROM notas n JOIN proveedores p ON p.idproveedor = n.idproveedor "
                                       "JOIN contabilidad co ON co.iddocumento = n.idnota AND co.documento = 'Nota' "
                                       "WHERE co.documentoref = '' AND co.idempresa = 1 AND co.ejercicio = :y "
                                       "AND co.mes = :m AND n.tipofactura = 'Proveedor'") +
                            filtros + QStringLiteral(" GROUP BY co.idcuentacontable, co.tipomovimiento"),
                        [&](db::Query &q) {
                            q.bind(QStringLiteral("y"), kEjercicio).bind(QStringLiteral("m"), kMes);
                            // Bound only in the narrowed run, because the :mon parameter is in the
                            // query text only then.
                            if (acotada) q.bind(QStringLiteral("mon"), idPesos);
                        });
    });
    for (auto _ : state) corre();
    ModeloRejilla &m = rejillaDe(w, "grdPoliza");
    informa(state, t, sumas(m, 4, 5), esperado, m.rowCount());
}

// The month's customer advances in pesos applied to invoices.
void BM_PolizaAnticiposClientesMes(benchmark::State &state) {
    if (!preparado(state)) return;
    TfrmSupervisionAntCtes w;
    w.Ejercicio = kEjercicio;
    w.Mes = kMes;
    w.TipoMoneda = QStringLiteral("Pesos");
    w.IDMoneda = idPesos;
    qint64 esperado = 0;
    const auto corre = [&] { w.LlenaPoliza(); };
    const auto t = bench::comparaContando(state, conn(), corre, [&] {
        esperado = base(QStringLiteral("SELECT co.idcuentacontable, co.tipomovimiento, SUM(co.importe) AS s "
                                       "FROM anticipos a JOIN contabilidad co ON co.iddocumentoref = a.idanticipo "
                                       "AND co.documentoref = 'Anti' WHERE co.documento = 'Fac' AND co.idempresa = 1 "
                                       "AND a.tipoanticipo = 'Cliente' AND a.idmoneda = :mon "
                                       "AND a.fechaanticipo >= :desde AND a.fechaanticipo < :hasta "
                                       "GROUP BY co.idcuentacontable, co.tipomovimiento"),
                        [](db::Query &q) {
                            q.bind(QStringLiteral("mon"), idPesos);
                            // Selects by the advance's own date in a half-open range, from March 1
                            // up to but not including April 1, so any time on March 31 is counted.
                            q.bind(QStringLiteral("desde"), QDateTime(QDate(kEjercicio, kMes, 1), QTime(0, 0)));
                            q.bind(QStringLiteral("hasta"), QDateTime(QDate(kEjercicio, kMes + 1, 1), QTime(0, 0)));
                        });
    });
    for (auto _ : state) corre();
    ModeloRejilla &m = rejillaDe(w, "grdPolAntCte");
    informa(state, t, sumas(m, 4, 5), esperado, m.rowCount());
}

// With no fixed iteration count the library may call a function several times while it settles on
// one; the listo flag keeps those calls from seeding again.
BENCHMARK(BM_PolizaVentasMes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolizasChequesMes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolizaDevolucionesMes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolizaAnticiposClientesMes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    if (qv::bench::respondeListado(argc, argv)) return 0;
    // Two of the benchmarks create widgets, which need a QApplication alive first.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The firm is a global that would otherwise be destroyed after main returns; replacing it with
    // an empty one releases it while the QApplication still exists.
    firma = bench::FirmaBench();
    return 0;
}
