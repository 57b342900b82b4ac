#pragma once

// Years of books behind a save benchmark's firm: the ledger an office has
// after several years of use, loaded before the timed rounds so that the
// save's statements that read the ledger (the movement number's highest,
// above all) are planned as they are on a ledger of that size, not on the
// demo's page of movements.
//
// The history is journal entries of company 1 ('Pol', 'Diario'), four lines
// each (two debits, two credits of the same total) on the chart's
// subaccounts, every month of the years asked, numbered after the ledger's
// highest movement: years before the ones a benchmark writes, so that no
// round's month, delete or count of its own rows reaches them.  Written by
// the bulk road in one transaction (its indexes built once over the rows);
// on PostgreSQL then vacuumed and analysed as the server's own vacuum does
// after a load that size, so the planner knows the table's real size.  On
// SQLite nothing is analysed: the program never does, and an office's file
// has no statistics either.
#include "platform/db/BulkInsert.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace qv::bench {

struct HistoriaContable {
    qint64 lineas = 0;         // lines loaded
    qint64 primerMovimiento = 0, ultimoMovimiento = 0;
};

// `lineas` lines (a multiple of four; rounded up) over the years
// `desde`..`hasta`, spread evenly over their months.
inline HistoriaContable cargaHistoriaContable(db::Connection &c, int desde, int hasta, qint64 lineas) {
    std::vector<int> cuentas;
    {
        db::Query q(c, QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                                      "AND esctamayor = 0 AND esctatitulo = 0 ORDER BY idcuentacontable"));
        for (q.open(); !q.eof(); q.next()) cuentas.push_back(q.field(QStringLiteral("idcuentacontable")).asInteger());
    }
    if (cuentas.empty()) throw db::DbError(QStringLiteral("La empresa no tiene subcuentas para su historia contable."));
    qint64 ultimo = 0;
    {
        db::Query q(c, QStringLiteral("SELECT COALESCE(MAX(nummovimiento), 0) AS n FROM contabilidad"));
        q.open();
        ultimo = q.field(QStringLiteral("n")).asInt64();
    }
    const qint64 asientos = (lineas + 3) / 4;
    const int meses = 12 * (hasta - desde + 1);
    const qint64 porMes = (asientos + meses - 1) / meses;
    HistoriaContable h;
    h.primerMovimiento = ultimo + 1;
    db::Transaction tr(c);
    db::BulkInsert carga(c, QStringLiteral("contabilidad"),
                         {QStringLiteral("idempresa"), QStringLiteral("nummovimiento"),
                          QStringLiteral("tipomovimiento"), QStringLiteral("idcuentacontable"),
                          QStringLiteral("importe"), QStringLiteral("iddocumento"), QStringLiteral("documento"),
                          QStringLiteral("tipopoliza"), QStringLiteral("numpoliza"), QStringLiteral("fecha"),
                          QStringLiteral("ejercicio"), QStringLiteral("mes"), QStringLiteral("descripcion"),
                          QStringLiteral("usuario")});
    carga.expect(asientos * 4);
    const QString pol = QStringLiteral("Pol"), diario = QStringLiteral("Diario"), cargo = QStringLiteral("Cargo"),
                  abono = QStringLiteral("Abono"), usuario = QStringLiteral("admin");
    const QStringList descripciones = {QStringLiteral("Cobros del día"), QStringLiteral("Pago a proveedores"),
                                       QStringLiteral("Gastos de operación"), QStringLiteral("Nómina quincenal"),
                                       QStringLiteral("Comisiones bancarias"), QStringLiteral("Traspaso entre cuentas")};
    const qint64 nCuentas = qint64(cuentas.size());
    for (qint64 k = 0; k < asientos; ++k) {
        const int m = int(k / porMes);
        const int ejercicio = desde + m / 12, mes = 1 + m % 12;
        const qint64 numero = ultimo + 1 + k;
        const qint64 enMes = 1 + k % porMes;
        const QVariant fecha(QDate(ejercicio, mes, 1 + int(k % 28)));
        // Two amounts, whole cents (stored with four decimals); the credits
        // carry their sum.
        const qint64 a = (10000 + (k * 7919) % 9000000) * 100, b = (500 + (k * 104729) % 300000) * 100;
        const QString &texto = descripciones[int(k % descripciones.size())];
        const struct {
            const QString &tipo;
            qint64 cuenta, importe;
        } partes[] = {{cargo, (k * 7) % nCuentas, a},
                      {cargo, (k * 7 + 3) % nCuentas, b},
                      {abono, (k * 7 + 11) % nCuentas, a + b - b / 2},
                      {abono, (k * 7 + 17) % nCuentas, b / 2}};
        for (const auto &p : partes) {
            carga.put(qint64(1));
            carga.put(numero);
            carga.put(p.tipo);
            carga.put(qint64(cuentas[std::size_t(p.cuenta)]));
            carga.put(p.importe);
            carga.put(numero);
            carga.put(pol);
            carga.put(diario);
            carga.put(enMes);
            carga.put(fecha);
            carga.put(qint64(ejercicio));
            carga.put(qint64(mes));
            carga.put(texto);
            carga.put(usuario);
            carga.endRow();
        }
    }
    carga.finish();
    tr.commit();
    h.lineas = carga.written();
    h.ultimoMovimiento = ultimo + asientos;
    if (c.engine() == db::Engine::PostgreSQL) c.execute(QStringLiteral("VACUUM (ANALYZE) contabilidad"));
    return h;
}

// The history's lines still in the ledger (a round that removed or wrote
// any of them would change them).
inline qint64 lineasDeHistoria(db::Connection &c, const HistoriaContable &h) {
    db::Query q(c, QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE idempresa = 1 AND documento = 'Pol' "
                                  "AND nummovimiento BETWEEN :a AND :b"));
    q.bind(QStringLiteral("a"), h.primerMovimiento).bind(QStringLiteral("b"), h.ultimoMovimiento);
    q.open();
    return q.field(QStringLiteral("n")).asInt64();
}

}  // namespace qv::bench
