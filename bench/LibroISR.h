#pragma once

// The ledger of the provisional-tax benchmarks: one million movements (a
// tenth of them the invoiced sales of the year), with 100,000 customer
// invoices collected by deposit slip and 100,000 supplier invoices paid by
// cheque in the year, every one of them on a bank statement; and the
// hand-written aggregate queries giving the monthly sums the ISR reads.
// QV_BENCH_ROWS changes the ledger's size (collections and payments keep a
// tenth of it each).
#include "bench/Filas.h"
#include "bench/FirmaBench.h"
#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/LecturaISR.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <memory>

namespace qv::bench::libroisr {

using namespace qv::db;
namespace isr = qv::taxes::isr;

constexpr int kPrimeraFactura = 5000000;
constexpr int kAnio = 2024;
// The IETU's last year: the tax was abrogated from 2014, and its
// determination refuses a later year.
constexpr int kAnioIETU = 2013;

struct LibroISR : bench::FirmaBench {
    std::unique_ptr<Tconta> conta;
    isr::Cuentas cuentas;
    int documentos = 0;
    int anio = kAnio;
};

// By engine, the ledger of the ISR's year and the one of the IETU's.
inline LibroISR libros[4];

inline void usa(LibroISR &l) {
    dbmAdministrativo = l.dbm.get();
    func = l.f.get();
    conta = l.conta.get();
}

// Rows in statements of `porSentencia` rows bound by position: the load is
// the run's set-up, not what it measures.
class Carga {
public:
    Carga(Connection &c, QString cabeza, QString renglon, int porSentencia = 100)
        : c_(c), cabeza_(std::move(cabeza)), renglon_(std::move(renglon)), por_(porSentencia), q_(c.handle()) {}
    void agrega(const QVariantList &valores) {
        pendientes_ << valores;
        if (pendientes_.size() == por_) vacia();
    }
    void vacia() {
        if (pendientes_.isEmpty()) return;
        QString t = cabeza_;
        for (qsizetype k = 0; k < pendientes_.size(); ++k) t += (k ? QStringLiteral(", ") : QString()) + renglon_;
        if (pendientes_.size() != preparadas_) {
            q_.prepare(t);
            preparadas_ = pendientes_.size();
        }
        for (const QVariantList &v : pendientes_)
            for (const QVariant &x : v) q_.addBindValue(x);
        if (!q_.exec()) throw DbError(q_.lastError().text());
        pendientes_.clear();
    }

private:
    Connection &c_;
    QString cabeza_, renglon_;
    int por_;
    QSqlQuery q_;
    QList<QVariantList> pendientes_;
    qsizetype preparadas_ = -1;
};

inline QString dia(const QDate &d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The ledger of `anio` (kAnio or kAnioIETU) on one engine, built on its
// first call: its documents in that year, the rest of its movements over
// that year and the four before it.
inline LibroISR &libro(bool pg, int anio = kAnio) {
    Q_ASSERT(anio == kAnio || anio == kAnioIETU);
    LibroISR &l = libros[(pg ? 1 : 0) + (anio == kAnio ? 0 : 2)];
    if (l.dbm) {
        usa(l);
        return l;
    }
    l.anio = anio;
    l.abre(QStringLiteral("isr%1").arg(anio), pg);
    Connection &c = l.dbm->cnnAdministrativo;
    l.conta = std::make_unique<Tconta>();
    conta = l.conta.get();

    // The major accounts the ISR reads, by their fixed names.
    int posicion = 400;
    auto mayor = [&](const char *nombre, const char *naturaleza) {
        ++posicion;
        c.execute(QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                                 "posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, "
                                 "tipocuenta, esctamayor, esfiscal) VALUES (1, 1, 1, %1, '%1', '%2', '%2', '%3', "
                                 "'Resultados', 1, 1)")
                      .arg(posicion)
                      .arg(QLatin1String(nombre), QLatin1String(naturaleza)));
    };
    for (const char *n : {"VENTAS", "RENDIMIENTOS", "OTROS INGRESOS", "GANANCIA CAMBIARIA"}) mayor(n, "Acreedora");
    for (const char *n : {"BANCOS", "PERDIDA CAMBIARIA", "SUELDOS Y SALARIOS GRAVADOS",
                          "APORTACION DE IMSS E INFONAVIT", "GASTOS ADMINISTRATIVOS"})
        mayor(n, "Deudora");
    l.cuentas = isr::cuentasDe(dbmAdministrativo->cnnAdministrativo, 1, 1);

    const int filas = bench::filasBench();
    l.documentos = filas / 10;
    Transaction tr(c);
    Carga facturas(c,
                   QStringLiteral("INSERT INTO facturas (idfactura, idempresa, idsucursal, idproveedor, tipofactura, "
                                  "numfactura, fechafactura, subtotal, iva, retiva, totalpagar, saldoapagar, idmoneda, "
                                  "tipocambio) VALUES "),
                   QStringLiteral("(?, 1, 1, ?, ?, ?, ?, ?, ?, 0, ?, 0, 1, 10000000000)"));
    Carga detalles(c,
                   QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, subtotal, porcentajeiva, iva, retiva, "
                                  "totalpagar, esexenta) VALUES "),
                   QStringLiteral("(?, ?, ?, ?, 0, ?, ?)"));
    Carga registros(c,
                    QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, tiporegistro, "
                                   "formapago, cantidadpagada, estadoregistropago, idcheque, idfichadeposito) VALUES "),
                    QStringLiteral("(?, ?, 'Abono', ?, ?, 'Activo', ?, ?)"));
    Carga cheques(c,
                  QStringLiteral("INSERT INTO cheques (idcheque, idempresa, idsucursal, idbancocuenta, tipocheque, "
                                 "numcheque, ejercicio, mes, fecha, totalcheque, posfechado) VALUES "),
                  QStringLiteral("(?, 1, 1, 1, 'Cheque', ?, ?, ?, ?, ?, 0)"));
    Carga edoCta(c,
                 QStringLiteral("INSERT INTO \"estados cuenta detalles\" (idestadocuenta, fecha, idcheque, idficha) "
                                "VALUES "),
                 QStringLiteral("(1, ?, ?, ?)"));
    // Collections and payments: one line each at 16 %, 0 % or exempt, paid
    // whole on a day of the year and on the statement of the next week.
    for (int i = 0; i < 2 * l.documentos; ++i) {
        const bool cliente = i % 2 == 0;
        const int id = kPrimeraFactura + i;
        const QDate fecha(anio, 1 + (i / 2) % 12, 1 + (i / 24) % 28);
        const qint64 subtotal = 1000000 + (i % 9973) * 37;
        const int tasa = i % 3 == 0 ? -1 : (i % 3 == 1 ? 16 : 0);
        const qint64 iva = tasa > 0 ? subtotal * tasa / 100 : 0;
        const qint64 total = subtotal + iva;
        facturas.agrega({id, cliente ? 0 : 901, cliente ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"), id,
                         dia(fecha), subtotal, iva, total});
        detalles.agrega({id, subtotal, qint64(std::max(tasa, 0)) * 10000, iva, total, tasa < 0 ? 1 : 0});
        const int idCheque = cliente ? 0 : id;
        const int idFicha = cliente ? id : 0;
        if (!cliente) cheques.agrega({id, id, anio, fecha.month(), dia(fecha), total});
        registros.agrega({id, dia(fecha), cliente ? QStringLiteral("Deposito") : QStringLiteral("Cheque"), total,
                          idCheque, idFicha});
        edoCta.agrega({dia(fecha.addDays(7)), idCheque, idFicha});
    }
    for (Carga *k : {&facturas, &detalles, &registros, &cheques, &edoCta}) k->vacia();
    // The ledger: a tenth of it the invoiced sales of the year, the rest
    // spread over other accounts and the year with the four before it.
    Carga mayorLibro(c,
                     QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                    "idcuentacontable, importe, iddocumento, documento, tipopoliza, numpoliza, fecha, "
                                    "ejercicio, mes, descripcion) VALUES "),
                     QStringLiteral("(1, ?, ?, ?, ?, ?, 'Fac', 'Diario', ?, ?, ?, ?, 'Movimiento de prueba')"));
    for (int i = 0; i < filas; ++i) {
        const bool venta = i % 10 == 0;
        const int ejercicio = venta ? anio : anio - 4 + (i % 5);
        const int mes = 1 + (i / 10) % 12;
        const int n = i / 2 + 1;
        mayorLibro.agrega({n, venta || i % 2 ? QStringLiteral("Abono") : QStringLiteral("Cargo"),
                           venta ? l.cuentas.ventas : 1000 + i % 400, qint64(1000000 + (i % 9973) * 37),
                           venta ? kPrimeraFactura + 2 * ((i / 10) % l.documentos) : n, n,
                           dia(QDate(ejercicio, mes, 1 + (i / 7) % 28)), ejercicio, mes});
    }
    mayorLibro.vacia();
    tr.commit();
    c.execute(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    return l;
}

inline bool sinServidor(benchmark::State &state, bool pg) {
    if (!pg || !qEnvironmentVariable("QV_TEST_PG").isEmpty()) return false;
    state.SkipWithError("sin servidor PostgreSQL (QV_TEST_PG)");
    return true;
}

// The monthly sums the hand-written queries give.
struct Manual {
    isr::Meses gravadoEdo{}, exentoEdo{}, gravadoReg{}, exentoReg{}, pagado{}, facturado{};
    // Legal persons: the products and other income accounts, and the ISR
    // the customers withheld on the collections of the statement basis.
    isr::Meses rendimientos{}, otros{}, retIsrEdo{};
};

inline void porMes(Connection &c, int anio, const QString &sql, isr::Meses &a, isr::Meses *b = nullptr) {
    Query q(c, sql);
    q.bind(QStringLiteral("y"), anio);
    for (q.open(); !q.eof(); q.next()) {
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        if (mes < 1 || mes > 12) continue;
        a[size_t(mes)] += q.field(QStringLiteral("a")).asInt64();
        if (b) (*b)[size_t(mes)] += q.field(QStringLiteral("b")).asInt64();
    }
}

// Income collected by the statement's and by the registration's month,
// taxed and exempt, and the supplier subtotals paid by month: the least the
// ISR must read, straight from the tables.  A legal person's nominal income
// is the same on both bases; `conRetencionesEdo` adds the customers'
// withholdings by statement month, which only the statement basis reads
// (the registration basis takes them from the "Anticipos ISR" subaccount,
// which this ledger has not).
inline Manual consultaManual(LibroISR &l, bool moral, bool conRetencionesEdo = true) {
    Connection &c = l.dbm->cnnAdministrativo;
    Manual m;
    if (moral) {
        porMes(c, l.anio,
               QStringLiteral("SELECT co.mes AS mes, CAST(SUM(co.importe) AS BIGINT) AS a FROM contabilidad co "
                              "WHERE co.idcuentacontable = %1 AND co.ejercicio = :y AND co.documento = 'Fac' "
                              "AND EXISTS (SELECT 1 FROM facturas f WHERE f.idfactura = co.iddocumento) "
                              "GROUP BY co.mes")
                   .arg(l.cuentas.ventas),
               m.facturado);
        const QString cuenta = QStringLiteral(
            "SELECT co.mes AS mes, CAST(SUM(CASE WHEN co.tipomovimiento = 'Abono' THEN co.importe ELSE -co.importe "
            "END) AS BIGINT) AS a FROM contabilidad co WHERE co.idcuentacontable = %1 AND co.ejercicio = :y "
            "AND co.tipopoliza <> 'Cierre Anual' GROUP BY co.mes");
        porMes(c, l.anio, cuenta.arg(l.cuentas.rendimientos), m.rendimientos);
        porMes(c, l.anio, cuenta.arg(l.cuentas.otrosIngresos), m.otros);
        if (!conRetencionesEdo) return m;
        porMes(c, l.anio,
               QStringLiteral("SELECT month(e.fecha) AS mes, CAST(SUM(muldiv(d.retisr, r.cantidadpagada, "
                              "f.totalpagar)) AS BIGINT) AS a FROM \"facturas registro\" r JOIN facturas f "
                              "ON f.idfactura = r.idfactura JOIN \"facturas detalles\" d ON d.idfactura = f.idfactura "
                              "JOIN \"estados cuenta detalles\" e ON e.idficha = r.idfichadeposito "
                              "WHERE f.tipofactura = 'Cliente' AND year(e.fecha) = :y GROUP BY month(e.fecha)"),
               m.retIsrEdo);
        return m;
    }
    const QString cobros = QStringLiteral(
        "SELECT month(%1) AS mes, CAST(SUM(CASE WHEN d.esexenta = 0 AND d.porcentajeiva > 0 THEN "
        "muldiv(d.subtotal, r.cantidadpagada, f.totalpagar) ELSE 0 END) AS BIGINT) AS a, "
        "CAST(SUM(CASE WHEN d.esexenta = 1 OR d.porcentajeiva = 0 THEN muldiv(d.subtotal, r.cantidadpagada, "
        "f.totalpagar) ELSE 0 END) AS BIGINT) AS b "
        "FROM \"facturas registro\" r JOIN facturas f ON f.idfactura = r.idfactura "
        "JOIN \"facturas detalles\" d ON d.idfactura = f.idfactura %2 "
        "WHERE f.tipofactura = 'Cliente' AND year(%1) = :y GROUP BY month(%1)");
    porMes(c, l.anio,
           cobros.arg(QStringLiteral("e.fecha"),
                      QStringLiteral("JOIN \"estados cuenta detalles\" e ON e.idficha = r.idfichadeposito")),
           m.gravadoEdo, &m.exentoEdo);
    porMes(c, l.anio, cobros.arg(QStringLiteral("r.fecharegistro"), QString()), m.gravadoReg, &m.exentoReg);
    porMes(c, l.anio,
           QStringLiteral("SELECT month(r.fecharegistro) AS mes, CAST(SUM(muldiv(f.subtotal, r.cantidadpagada, "
                          "f.totalpagar)) AS BIGINT) AS a FROM \"facturas registro\" r JOIN facturas f "
                          "ON f.idfactura = r.idfactura WHERE f.tipofactura = 'Proveedor' AND year(r.fecharegistro) "
                          "= :y GROUP BY month(r.fecharegistro)"),
           m.pagado);
    return m;
}

}  // namespace qv::bench::libroisr
