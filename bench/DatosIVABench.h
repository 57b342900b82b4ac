#pragma once
// The cash-basis tax benchmarks' firm: a ledger of QV_BENCH_ROWS movements
// (one million by default) and a year with a tenth of that in collections and
// as many payments (half as many again in the year before), the payments spread
// over 5,000 suppliers, one in four paid in halves, some cheques post-dated,
// every payment on a bank statement.  Built once per engine and process.
#include "bench/InstalacionPg.h"
#include "bench/Meta.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace qv::bench::datosiva {

using namespace qv::db;

constexpr int kAnio = 2024;
constexpr int kProveedores = 5000;

struct Firma {
    std::unique_ptr<QTemporaryDir> dir;
    database::Endpoint at;
    std::unique_ptr<Connection> conn;
    int cobros = 0, pagos = 0;
};

inline Firma firmas[2];

inline QDateTime momento(const QDate &d) {
    return QDateTime(d, QTime(10, 0));
}

// The rate of the i-th document's first line: 16, 8, 0 %, exempt (-1), 16.
inline int tasaDe(int i) {
    static const int tasas[] = {16, 8, 0, -1, 16};
    return tasas[i % 5];
}

// The ledger's movements, as the ledger benchmark writes them.
inline void cargaContabilidad(Connection &c, int filas) {
    BulkInsert ins(c, QStringLiteral("contabilidad"),
                   {QStringLiteral("idempresa"), QStringLiteral("nummovimiento"), QStringLiteral("tipomovimiento"),
                    QStringLiteral("idcuentacontable"), QStringLiteral("importe"), QStringLiteral("iddocumento"),
                    QStringLiteral("documento"), QStringLiteral("fecha"), QStringLiteral("ejercicio"),
                    QStringLiteral("mes"), QStringLiteral("descripcion")});
    for (int i = 0; i < filas; ++i) {
        const int mov = i / 2, mes = 1 + (mov % 12), anio = kAnio - (mov % 5);
        ins.add({1, mov, i % 2 ? QStringLiteral("Abono") : QStringLiteral("Cargo"), 1 + ((mov * 7) % 400),
                 QVariant::fromValue(Currency::fromRaw(1000000 + (mov % 9973) * 37)), mov, QStringLiteral("Fac"),
                 QDate(anio, mes, 1 + (mov % 28)), anio, mes, QStringLiteral("Movimiento")});
    }
    ins.finish();
}

// The documents of one side: `n` invoices of the year and n / 2 of the year
// before, each paid in full (collections through a deposit slip,
// payments by cheque with its detail line, one in 25 post-dated 20 days),
// one in four in two halves, each payment on a bank statement up to nine
// days later.
inline void cargaDocumentos(Connection &c, bool cliente, int n, int &idFactura, int &idCheque) {
    BulkInsert fac(c, QStringLiteral("facturas"),
                   {QStringLiteral("idfactura"), QStringLiteral("idempresa"), QStringLiteral("idsucursal"),
                    QStringLiteral("idproveedor"), QStringLiteral("tipofactura"), QStringLiteral("numfactura"),
                    QStringLiteral("fechafactura"), QStringLiteral("subtotal"), QStringLiteral("iva"),
                    QStringLiteral("retiva"), QStringLiteral("totalpagar"), QStringLiteral("saldoapagar"),
                    QStringLiteral("idmoneda"), QStringLiteral("tipocambio")});
    BulkInsert det(
        c, QStringLiteral("facturas detalles"),
        {QStringLiteral("idfactura"), QStringLiteral("subtotal"), QStringLiteral("porcentajeiva"),
         QStringLiteral("iva"), QStringLiteral("retiva"), QStringLiteral("totalpagar"), QStringLiteral("esexenta")});
    BulkInsert reg(c, QStringLiteral("facturas registro"),
                   {QStringLiteral("idfactura"), QStringLiteral("fecharegistro"), QStringLiteral("tiporegistro"),
                    QStringLiteral("formapago"), QStringLiteral("cantidadpagada"), QStringLiteral("estadoregistropago"),
                    QStringLiteral("idcheque"), QStringLiteral("idfichadeposito")});
    BulkInsert chq(c, QStringLiteral("cheques"),
                   {QStringLiteral("idcheque"), QStringLiteral("idempresa"), QStringLiteral("idsucursal"),
                    QStringLiteral("idbancocuenta"), QStringLiteral("tipocheque"), QStringLiteral("numcheque"),
                    QStringLiteral("ejercicio"), QStringLiteral("mes"), QStringLiteral("fecha"),
                    QStringLiteral("totalcheque"), QStringLiteral("posfechado"), QStringLiteral("fechapos")});
    BulkInsert chd(c, QStringLiteral("cheques detalles"),
                   {QStringLiteral("idcheque"), QStringLiteral("idfactura"), QStringLiteral("cantidadpagada")});
    BulkInsert edo(c, QStringLiteral("estados cuenta detalles"),
                   {QStringLiteral("idestadocuenta"), QStringLiteral("fecha"), QStringLiteral("idcheque"),
                    QStringLiteral("idficha")});
    for (int anio : {kAnio - 1, kAnio}) {
        const int cuantos = anio == kAnio ? n : n / 2;
        for (int i = 0; i < cuantos; ++i) {
            const int id = ++idFactura;
            // Consecutive documents share a month, so a month's payments
            // reach every supplier.
            const QDate fecha(anio, 1 + int(qint64(i) * 12 / cuantos), 1 + i % 28);
            const int tasa = tasaDe(i);
            const qint64 subtotal = qint64(1000 + i % 997) * 10000, segunda = i % 3 == 0 ? 500 * 10000 : 0;
            const qint64 iva = tasa > 0 ? subtotal * tasa / 100 : 0, ivaSegunda = segunda * 16 / 100;
            const qint64 retIva = !cliente && i % 7 == 0 ? subtotal / 10 : 0;
            const qint64 total = subtotal + iva + segunda + ivaSegunda - retIva;
            fac.add({id, 1, 1, cliente ? 0 : 1 + i % kProveedores,
                     cliente ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"), id, momento(fecha),
                     QVariant::fromValue(subtotal + segunda), QVariant::fromValue(iva + ivaSegunda),
                     QVariant::fromValue(retIva), QVariant::fromValue(total), 0, 1,
                     QVariant::fromValue(qint64(10000000000))});
            det.add({id, QVariant::fromValue(subtotal), QVariant::fromValue(qint64(std::max(tasa, 0)) * 10000),
                     QVariant::fromValue(iva), QVariant::fromValue(retIva),
                     QVariant::fromValue(subtotal + iva - retIva), tasa < 0 ? 1 : 0});
            if (segunda)
                det.add({id, QVariant::fromValue(segunda), QVariant::fromValue(qint64(160000)),
                         QVariant::fromValue(ivaSegunda), 0, QVariant::fromValue(segunda + ivaSegunda), 0});
            // One in four paid in two halves a day apart (every amount is
            // even, so each half's share is exact).
            const bool mitades = i % 4 == 1;
            for (int k = 0; k < (mitades ? 2 : 1); ++k) {
                const QDate pagado = fecha.addDays(3 + k);
                const QDate enEdoCta = pagado.addDays(i % 10);
                const qint64 cantidad = mitades ? total / 2 : total;
                if (cliente) {
                    const int ficha = id * 2 + k;
                    reg.add({id, momento(pagado), QStringLiteral("Abono"), QStringLiteral("Deposito"),
                             QVariant::fromValue(cantidad), QStringLiteral("Activo"), 0, ficha});
                    edo.add({1, momento(enEdoCta), 0, ficha});
                    continue;
                }
                const int cheque = ++idCheque;
                const bool posfechado = i % 25 == 0;
                chq.add({cheque, 1, 1, 1, QStringLiteral("Cheque"), cheque, anio, pagado.month(), momento(pagado),
                         QVariant::fromValue(cantidad), posfechado ? 1 : 0,
                         posfechado ? QVariant(momento(pagado.addDays(20))) : QVariant()});
                reg.add({id, momento(pagado), QStringLiteral("Abono"), QStringLiteral("Cheque"),
                         QVariant::fromValue(cantidad), QStringLiteral("Activo"), cheque, 0});
                chd.add({cheque, id, QVariant::fromValue(cantidad)});
                edo.add({1, momento(posfechado ? pagado.addDays(21) : enEdoCta), cheque, 0});
            }
        }
    }
    for (BulkInsert *b : {&fac, &det, &reg, &chq, &chd, &edo}) b->finish();
}

inline Firma &firma(bool pg) {
    Firma &l = firmas[pg ? 1 : 0];
    if (l.conn) return l;
    if (pg) {
        l.at = bench::instalacionDeCorrida(QStringLiteral("impuestos"));
    } else {
        l.dir = std::make_unique<QTemporaryDir>();
        // QV_BENCH_CONSERVAR=1 keeps the firm's files for a look at its plans.
        l.dir->setAutoRemove(qEnvironmentVariableIsEmpty("QV_BENCH_CONSERVAR"));
        l.at = {l.dir->path(), {}, {}};
        if (!l.dir->autoRemove()) fprintf(stderr, "firma en %s\n", qPrintable(l.dir->path()));
    }
    database::DatabaseBuilder::createCentral(l.at);
    database::DatabaseBuilder::createFirm(l.at, QStringLiteral("bench"));
    l.conn = std::make_unique<Connection>();
    Connection &c = *l.conn;
    database::DatabaseBuilder::connect(c, l.at, QStringLiteral("bench"));
    const int filas = bench::filasBench();
    l.cobros = l.pagos = filas / 10;
    Transaction tr(c);
    cargaContabilidad(c, filas);
    {
        BulkInsert prov(
            c, QStringLiteral("proveedores"),
            {QStringLiteral("idproveedor"), QStringLiteral("idempresa"), QStringLiteral("idsucursal"),
             QStringLiteral("numproveedor"), QStringLiteral("idmoneda"), QStringLiteral("nomproveedor"),
             QStringLiteral("rfc"), QStringLiteral("pais"), QStringLiteral("idrfc"), QStringLiteral("tipoproveedor")});
        // One in forty abroad.
        for (int p = 1; p <= kProveedores; ++p)
            prov.add({p, 1, 1, p, 1, QStringLiteral("Proveedor %1").arg(p),
                      p % 40 ? QStringLiteral("PRO%1A01").arg(p, 6, 10, QLatin1Char('0')) : QStringLiteral(""),
                      p % 40 ? QStringLiteral("México") : QStringLiteral("Estados Unidos"), 0,
                      QStringLiteral("Servicios")});
        prov.finish();
    }
    int idFactura = 0, idCheque = 0;
    cargaDocumentos(c, true, l.cobros, idFactura, idCheque);
    cargaDocumentos(c, false, l.pagos, idFactura, idCheque);
    tr.commit();
    c.execute(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
    return l;
}

}  // namespace qv::bench::datosiva
