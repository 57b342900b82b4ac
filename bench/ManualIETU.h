/*
 * Fills one struct of month-indexed totals for a single year by running four grouped SELECTs on
 * the connection it is given. leeManual builds each SQL text, and sumaManual binds the year, runs
 * the query and adds its columns into the struct's arrays. The two sides agree by position, so a
 * query's sum columns and its destination list must change together.
 */
#pragma once

// The hand-written reads of the IETU's figures: one aggregate query per
// figure, straight on the tables, each month's sum in pesos of the paid
// share (income collected taxed and exempt on both dating bases, goods and
// services paid, the expenses paid by statement month).
#include "database/procedures/CalculoIETU.h"
#include "platform/db/Query.h"

#include <initializer_list>

namespace qv::bench::manualietu {

using namespace qv::db;

using Meses = ietu::Meses;

// The hand-written reads: one aggregate query per figure, straight on the
// tables, each month's sum in pesos of the paid share.
struct Manual {
    // Zeroed here because the sums are added in and a month without rows gets no row from GROUP
    // BY.
    Meses gravado{}, exento{}, gravadoEdo{}, exentoEdo{}, bienes{}, servicios{}, gastosEdo{};
};

// Column 0 is the month and columns 1, 2... go to `destinos` in order. The month is the index
// itself: a row (3, 500, 20) adds 500 to slot 3 of the first array and 20 to slot 3 of the second.
// A NULL month reads as 0 and is skipped.
inline void sumaManual(Connection &c, int ejercicio, const QString &sql, std::initializer_list<Meses *> destinos) {
    Query q(c, sql);
    q.bind(QStringLiteral("y"), ejercicio);
    for (q.open(); !q.eof(); q.next()) {
        const int mes = q.value(0).toInt();
        if (mes < 1 || mes > 12) continue;
        int k = 1;
        for (Meses *d : destinos) (*d)[size_t(mes)] += q.value(k++).toLongLong();
    }
}

inline Manual leeManual(Connection &c, int ejercicio) {
    Manual m;
    // Prorates a line by what was paid: subtotal 1000 with 580 paid of 1160 gives 500.
    const QString parte = QStringLiteral("muldiv(d.subtotal, r.cantidadpagada, f.totalpagar)");
    // %1 is an optional join, which must end in a space because WHERE follows it directly.
    const QString cobros = QStringLiteral(
        "FROM \"facturas registro\" r JOIN facturas f ON f.idfactura = r.idfactura "
        "JOIN \"facturas detalles\" d ON d.idfactura = f.idfactura %1"
        "WHERE f.tipofactura = 'Cliente' AND r.tiporegistro = 'Abono' AND r.formapago = 'Deposito' AND %2 = :y "
        "GROUP BY %3");
    // A NULL rate fails the comparison and so counts as exempt.
    const QString sumas = QStringLiteral(
                              "SUM(CASE WHEN d.porcentajeiva > 0 THEN %1 ELSE 0 END), "
                              "SUM(CASE WHEN d.porcentajeiva > 0 THEN 0 ELSE %1 END) ")
                              .arg(parte);
    sumaManual(
        c, ejercicio,
        QStringLiteral("SELECT month(r.fecharegistro), ") + sumas +
            cobros.arg(QString(), QStringLiteral("year(r.fecharegistro)"), QStringLiteral("month(r.fecharegistro)")),
        {&m.gravado, &m.exento});
    // Year and month come from the statement line, so a payment registered in December and
    // deposited in January counts in January. Requiring a slip above 0 keeps payments without one
    // from matching statement lines that hold 0.
    sumaManual(c, ejercicio,
               QStringLiteral("SELECT month(e.fecha), ") + sumas +
                   cobros.arg(QStringLiteral("JOIN \"estados cuenta detalles\" e ON e.idficha = r.idfichadeposito "
                                             "AND r.idfichadeposito > 0 "),
                              QStringLiteral("year(e.fecha)"), QStringLiteral("month(e.fecha)")),
               {&m.gravadoEdo, &m.exentoEdo});
    // Any classification other than 'Bienes', NULL included, falls to services.
    sumaManual(c, ejercicio,
               QStringLiteral("SELECT month(r.fecharegistro), "
                              "SUM(CASE WHEN f.clasificacionfac = 'Bienes' THEN %1 ELSE 0 END), "
                              "SUM(CASE WHEN f.clasificacionfac = 'Bienes' THEN 0 ELSE %1 END) "
                              "FROM \"facturas registro\" r JOIN facturas f ON f.idfactura = r.idfactura "
                              "JOIN \"facturas detalles\" d ON d.idfactura = f.idfactura "
                              "WHERE f.tipofactura = 'Proveedor' AND r.tiporegistro = 'Abono' "
                              "AND year(r.fecharegistro) = :y GROUP BY month(r.fecharegistro)")
                   .arg(parte),
               {&m.bienes, &m.servicios});
    // The inner join leaves out cheques with no statement line.
    sumaManual(c, ejercicio,
               QStringLiteral("SELECT month(e.fecha), SUM(muldiv(d.subtotal, x.cantidadpagada, f.totalpagar)) "
                              "FROM \"cheques detalles\" x JOIN facturas f ON f.idfactura = x.idfactura "
                              "JOIN \"facturas detalles\" d ON d.idfactura = f.idfactura "
                              "JOIN \"estados cuenta detalles\" e ON e.idcheque = x.idcheque "
                              "WHERE year(e.fecha) = :y GROUP BY month(e.fecha)"),
               {&m.gastosEdo});
    return m;
}

}  // namespace qv::bench::manualietu
