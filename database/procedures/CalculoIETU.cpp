#include "database/procedures/CalculoIETU.h"

#include "database/procedures/AvanceCalculo.h"
#include "database/procedures/ConsultasImpuestos.h"
#include "database/procedures/IVAFlujo.h"
#include "platform/db/Query.h"
#include "platform/db/WholeTablesPlan.h"
#include "platform/money/AmountText.h"
#include "platform/money/Currency.h"

#include <algorithm>

namespace qv::ietu {

namespace {

// Half away from zero of n / d (d > 0).
qint64 divideRedondeando(__int128 n, __int128 d) {
    const __int128 q = (n >= 0 ? n + d / 2 : n - d / 2) / d;
    return qint64(q);
}

qint64 maximo0(qint64 v) {
    return std::max<qint64>(0, v);
}

}  // namespace

void Hoja::pon(int fila, int mes, qint64 importe) {
    c[size_t(fila)][size_t(mes)] = Centavos(importe);
}

qint64 Centavos(qint64 importe) {
    return divideRedondeando(importe, 100) * 100;
}

qint64 PorTasa(qint64 importe, qint64 tasa) {
    return divideRedondeando(__int128(importe) * tasa, __int128(100) * Currency::Scale);
}

Meses AplicaCreditoExceso(qint64 saldoInicial, const Meses &impuesto, int meses) {
    Meses aplicado{};
    qint64 saldo = saldoInicial;
    for (int m = 1; m <= meses; ++m) {
        const qint64 x = impuesto[size_t(m)];
        qint64 a = 0;
        if (x <= 0)
            saldo += -x;
        else
            a = x > saldo ? saldo : x;
        aplicado[size_t(m)] = a;
        saldo -= a;
    }
    return aplicado;
}

void Calcula(const Datos &d, int meses, qint64 tasa, qint64 creditoInicial, Hoja &h) {
    for (int f = kGravado; f < kFilas; ++f) {
        if (f == kDedAdicional || f == kDedCuentasPorPagar || f == kCreditoInversiones || f == kCreditoInventarios)
            continue;
        for (int m = 1; m <= 12; ++m) h.c[size_t(f)][size_t(m)].reset();
    }
    auto siPositivo = [&](int fila, int m, qint64 v) {
        if (v > 0) h.pon(fila, m, v);
    };
    qint64 acumIngresos = 0;
    for (int m = 1; m <= meses; ++m) {
        const size_t i = size_t(m);
        const qint64 ingresos = d.gravado[i] + d.exento[i] + d.anticipos[i];
        const qint64 total = maximo0(ingresos - d.devoluciones[i]);
        acumIngresos += total;
        siPositivo(kGravado, m, d.gravado[i]);
        siPositivo(kExento, m, d.exento[i]);
        siPositivo(kAnticipos, m, d.anticipos[i]);
        siPositivo(kIngresos, m, ingresos);
        siPositivo(kDevoluciones, m, d.devoluciones[i]);
        siPositivo(kTotalIngresos, m, total);
        siPositivo(kIngresosAcum, m, acumIngresos);
        if (d.hayCostos[i]) h.pon(kCostos, m, d.costos[i]);
        if (d.hayAnticiposProv[i]) h.pon(kAnticiposProv, m, d.anticiposProv[i]);
        if (d.hayGastos[i]) h.pon(kGastos, m, d.gastos[i]);
        if (d.hayActivo[i]) h.pon(kActivo, m, d.activo[i]);
    }
    const int acumulados[][2] = {
        {kCostos, kCostosAcum}, {kAnticiposProv, kAnticiposProvAcum}, {kGastos, kGastosAcum}, {kActivo, kActivoAcum}};
    for (const auto &par : acumulados) {
        qint64 suma = 0;
        for (int m = 1; m <= meses; ++m) {
            suma += h.v(par[0], m);
            h.pon(par[1], m, suma);
        }
    }
    for (int m = 1; m <= meses; ++m) {
        h.pon(kDeduccionesMes, m, h.v(kCostos, m) + h.v(kAnticiposProv, m) + h.v(kGastos, m) + h.v(kActivo, m));
        h.pon(kDeduccionesAcum, m,
              h.v(kCostosAcum, m) + h.v(kAnticiposProvAcum, m) + h.v(kGastosAcum, m) + h.v(kActivoAcum, m));
    }
    // Credits: the running sum of each month's amount at the rate.
    auto credito = [&](int fila, const Meses &importes, bool hay) {
        if (!hay) return;
        qint64 c = 0;
        for (int m = 1; m <= meses; ++m) {
            c += PorTasa(importes[size_t(m)], tasa);
            h.pon(fila, m, c);
        }
    };
    credito(kCreditoSalarios, d.sueldos, d.haySueldos);
    credito(kCreditoSegSocial, d.seguridadSocial, d.haySeguridadSocial);
    qint64 isr = 0, ietu = 0;
    for (int m = 1; m <= meses; ++m) {
        isr += d.pagosISR[size_t(m)];
        ietu += d.pagosIETU[size_t(m)];
        h.pon(kPagosISR, m, isr);
        // January shows no IETU paid before it.
        if (m > 1) h.pon(kPagosIETU, m, ietu);
    }
    Recalcula(h, meses, tasa, creditoInicial);
}

void Recalcula(Hoja &h, int meses, qint64 tasa, qint64 creditoInicial) {
    Meses impuesto{};
    for (int m = 1; m <= meses; ++m) {
        h.pon(kBase, m,
              h.v(kIngresosAcum, m) - h.v(kCostosAcum, m) - h.v(kAnticiposProvAcum, m) - h.v(kGastosAcum, m) -
                  h.v(kActivoAcum, m) - h.v(kDedAdicional, m) - h.v(kDedCuentasPorPagar, m));
        h.pon(kImpuesto, m, PorTasa(h.v(kBase, m), tasa));
        impuesto[size_t(m)] = h.v(kImpuesto, m);
    }
    const Meses aplicado = AplicaCreditoExceso(creditoInicial, impuesto, meses);
    for (int m = 1; m <= meses; ++m) {
        h.pon(kCreditoExceso, m, aplicado[size_t(m)]);
        qint64 diferencia = h.v(kImpuesto, m);
        for (int f = kCreditoExceso; f <= kCreditoPlazo; ++f) diferencia -= h.v(f, m);
        h.pon(kDiferencia, m, diferencia);
        h.pon(kAPagar, m, h.v(kDiferencia, m) - h.v(kPagosISR, m) - h.v(kPagosIETU, m));
    }
}

// --- Concept list -------------------------------------------------------------

qint64 PesosPar(qint64 importe) {
    const qint64 s = Currency::Scale;
    qint64 q = importe / s;
    const qint64 r = importe % s;
    const qint64 mitad = s / 2;
    if (r > mitad || (r == mitad && (q % 2 != 0)))
        ++q;
    else if (r < -mitad || (r == -mitad && (q % 2 != 0)))
        --q;
    return q;
}

namespace {

QString textoPesos(qint64 pesos) {
    return pesos == 0 ? QString() : conMascara(Currency::fromRaw(pesos * Currency::Scale), 0);
}

QString textoImporte(qint64 importe) {
    return conMascara(Currency::fromRaw(importe));
}

qint64 leeCelda(const QString &texto) {
    QString t = texto.trimmed();
    t.remove(u',');
    if (t.isEmpty() || t == QLatin1String("-")) return 0;
    return Currency::fromString(t).raw();
}

}  // namespace

Conceptos CalculaConceptos(const DatosConceptos &d, int meses, qint64 tasa) {
    Conceptos r;
    qint64 ingresosAnt = 0, deduccionesAnt = 0;
    qint64 accSueldos = 0, accSegSocial = 0, accISR = 0, accIETU = 0;
    for (int m = 1; m <= meses; ++m) {
        const size_t i = size_t(m);
        auto celda = [&](int fila) -> QString & { return r[size_t(fila)][i]; };
        auto lee = [&](int fila) { return leeCelda(celda(fila)); };
        auto pesos = [&](int fila, qint64 importe) { celda(fila) = textoPesos(PesosPar(importe)); };
        celda(1) = textoImporte(ingresosAnt);
        celda(2) = textoImporte(d.ingresos[i]);
        ingresosAnt += d.ingresos[i];
        pesos(3, lee(1) + lee(2));
        celda(5) = textoImporte(deduccionesAnt);
        celda(6) = textoImporte(d.deducciones[i]);
        deduccionesAnt += d.deducciones[i];
        pesos(9, lee(5) + lee(6) + lee(7) + lee(8));
        pesos(10, maximo0(lee(3) - lee(9)));
        pesos(11, PorTasa(lee(10), tasa));
        // The credits apply in turn against what is left of the tax; each
        // accumulator carries every month's credit of the year so far.
        qint64 w = lee(11);
        auto aplica = [&](qint64 &acumulado, qint64 credito, int fila, bool reduce) {
            acumulado += PesosPar(credito) * Currency::Scale;
            const qint64 aplicado = maximo0(std::min(acumulado, w));
            if (reduce) w = maximo0(w - aplicado);
            pesos(fila, aplicado);
        };
        aplica(accSueldos, Centavos(PorTasa(d.sueldos[i], tasa)), 13, true);
        aplica(accSegSocial, Centavos(PorTasa(d.seguridadSocial[i], tasa)), 14, true);
        pesos(16, 0);
        aplica(accISR, d.pagosISR[i], 22, true);
        aplica(accIETU, d.pagosIETU[i], 24, false);
        qint64 cargo = lee(11);
        for (int f = 12; f <= 24; ++f) cargo -= lee(f);
        pesos(27, maximo0(cargo + lee(25) - lee(26)));
    }
    return r;
}

QString LineaConceptos(const std::array<QString, 37> &columna) {
    QString linea;
    for (int f = 1; f <= 36; ++f) {
        if (f == kFilaDatosInformativos) continue;
        linea += QString::number(PesosPar(leeCelda(columna[size_t(f)]))) + u'|';
    }
    return linea;
}

// --- Reading ------------------------------------------------------------------

namespace {

// The yearly reads of the IETU over the tax reads' texts, on one connection.
struct Lecturas {
    explicit Lecturas(db::Connection &c)
        : conn(c),
          sql(procedures::consultas::impuestos(c.engine())),
          MercDeducPag(c, sql.MercDeducPag),
          PagosProvISRPagMes(c, sql.PagosProvISRPagMes),
          PagosProvPag(c, sql.PagosProvPag),
          IngresoEdoCta(c, sql.IngresoEdoCta),
          IngresosCHGirado(c, sql.IngresosCHGirado),
          AnticipoCteEdoCta(c, sql.AnticipoCteEdoCta),
          AnticipoCte(c, sql.AnticipoCte),
          AnticiposProvEdoCta(c, sql.AnticiposProvEdoCta),
          AnticiposProv(c, sql.AnticiposProv),
          ChequesEdoCtaSinAnti(c, sql.ChequesEdoCtaSinAnti),
          ActivoPag(c, sql.ActivoPag),
          DevolucionesVta(c, sql.DevolucionesVta),
          IngresosCobMes(c, sql.IngresosCobMes),
          MasIng(c, sql.MasIng),
          MenosIng(c, sql.MenosIng) {}
    db::Connection &conn;
    const procedures::consultas::SqlImpuestos &sql;
    db::Query MercDeducPag, PagosProvISRPagMes, PagosProvPag, IngresoEdoCta, IngresosCHGirado, AnticipoCteEdoCta,
        AnticipoCte, AnticiposProvEdoCta, AnticiposProv, ChequesEdoCtaSinAnti, ActivoPag, DevolucionesVta,
        IngresosCobMes, MasIng, MenosIng;
};

// Opens a yearly query and adds its column of each month; marks the months
// it returned.
void leeMeses(db::Query &q, std::initializer_list<const char *> columnas, Meses &destino, Marcas *hay = nullptr) {
    q.open();
    for (; !q.eof(); q.next()) {
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        if (mes < 1 || mes > 12) continue;
        for (const char *c : columnas) destino[size_t(mes)] += q.field(QString::fromLatin1(c)).asCurrency().raw();
        if (hay) (*hay)[size_t(mes)] = true;
    }
    q.close();
}

void preparaAnual(db::Query &q, const Consulta &c) {
    q.close();
    q.bind(QStringLiteral("pEjercicio"), c.ejercicio);
    if (q.hasParam(QStringLiteral("pIDEmpresa"))) q.bind(QStringLiteral("pIDEmpresa"), c.idEmpresa);
    if (q.hasParam(QStringLiteral("pIDSucursal"))) q.bind(QStringLiteral("pIDSucursal"), c.idSucursal);
}

// Salaries or contributions paid of one major account by the company and
// branch asked, every month of the year in one read.
void leePagadoXMes(db::Connection &conn, const char *vista, int idCtaMayor, const Consulta &c, Meses &destino) {
    db::Query q(conn, QStringLiteral("SELECT mes, CAST(SUM(importereal) AS BIGINT) AS importereal FROM %1 "
                                     "WHERE idctamayor = :pIDCtaMayor AND ejercicio = :pEjercicio "
                                     "AND idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal "
                                     "GROUP BY mes ORDER BY mes")
                          .arg(QString::fromLatin1(vista)));
    preparaAnual(q, c);
    q.bind(QStringLiteral("pIDCtaMayor"), idCtaMayor);
    leeMeses(q, {"importereal"}, destino);
}

// Goods and the other deductions paid, both from one read of the payments;
// a month is marked when its group had rows.
void leeMercDeduc(Lecturas &t, const Consulta &c, Meses &costos, Marcas *hayCostos, Meses &gastos, Marcas *hayGastos) {
    db::Query &q = t.MercDeducPag;
    preparaAnual(q, c);
    for (q.open(); !q.eof(); q.next()) {
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        if (mes < 1 || mes > 12) continue;
        const size_t i = size_t(mes);
        if (q.field(QStringLiteral("hayc")).asInteger() > 0) {
            costos[i] += q.field(QStringLiteral("costos")).asCurrency().raw();
            if (hayCostos) (*hayCostos)[i] = true;
        }
        if (q.field(QStringLiteral("hayg")).asInteger() > 0) {
            gastos[i] += q.field(QStringLiteral("gastos")).asCurrency().raw();
            if (hayGastos) (*hayGastos)[i] = true;
        }
    }
    q.close();
}

void leePagos(Lecturas &t, const Consulta &c, Meses &isr, Meses &ietu) {
    preparaAnual(t.PagosProvISRPagMes, c);
    leeMeses(t.PagosProvISRPagMes, {"importe"}, isr);
    preparaAnual(t.PagosProvPag, c);
    t.PagosProvPag.bind(QStringLiteral("pTipoImpuesto"), QStringLiteral("IETU"));
    leeMeses(t.PagosProvPag, {"cantidadpagadareal"}, ietu);
}

}  // namespace

namespace {

// The customer payments of the year in one pass, for both bases: the
// income collected (by registration and by the deposit's statement date),
// the advances by statement date and the credit notes applied.  The year's
// payments on either basis are found first (those registered in it, those
// on a slip whose first statement line is in it), each once, with the shares
// of vista_facturas_gravado_exento_pagos (consultas::cobrosDeClientes); each
// row's share is the expression of the report queries (ivaflujo::cobrado),
// so the monthly sums are theirs to the ten-thousandth.
void leeCobros(Lecturas &t, const Consulta &c, Datos &cheque, Datos &edoCta) {
    namespace consultas = procedures::consultas;
    const db::Engine motor = t.conn.engine();
    const QString desde = consultas::desdeEjercicio(motor), hasta = consultas::hastaEjercicio(motor);
    auto parte = [](const char *importe, const char *tasa) {
        return procedures::ivaflujo::cobradoConTasa(QStringLiteral("x.") + QLatin1String(importe),
                                                    QStringLiteral("x.cp"), QStringLiteral("x.tp"),
                                                    QStringLiteral("x.") + QLatin1String(tasa));
    };
    const QString sumas = QStringLiteral(
        "SELECT year(fr) AS ar, month(fr) AS mr, year(fe) AS ae, month(fe) AS me, formapago, estado, "
        "CAST(SUM(gp) AS BIGINT) AS gp, CAST(SUM(ep) AS BIGINT) AS ep, CAST(SUM(gf) AS BIGINT) AS gf, "
        "CAST(SUM(ef) AS BIGINT) AS ef FROM p "
        "GROUP BY year(fr), month(fr), year(fe), month(fe), formapago, estado");
    const QString columnas = QStringLiteral(
                                 "x.fr, x.fecha AS fe, x.formapago, x.estado, %1 AS gp, %2 AS ep, "
                                 "%3 AS gf, %4 AS ef")
                                 .arg(parte("gravado", "tasa"), parte("exento", "tasa"), parte("gravado", "tasafac"),
                                      parte("exento", "tasafac"));
    QString sql;
    if (motor != db::Engine::PostgreSQL) {
        // SQLite: each row's statement date is its slip's first statement
        // line, looked up by the slip's index of lines by date (one seek a
        // row) instead of a list of the year's first lines built, grouped
        // and indexed for the read; a first line outside the year dates the
        // row outside it, so it counts on the registration basis alone.  The
        // rows are those registered in the year and those registered
        // outside it on a slip with a line in the year, taken as a list of
        // keys (IN): the list drops a key given twice (a slip with several
        // lines in the year) and is read in key order, so invoices, lines
        // and slips are then read in the order they are stored (in the
        // order of their dates every row took a page of its own).  The
        // shares are summed straight from the rows' step: kept apart by its
        // LIMIT, it works each row's invoice sums out once (a list of the
        // rows between them was merged into that step and worked them out
        // again for every share it took).  The rows are grouped by one
        // number (the month registered and the month on the statement, 0
        // outside the year, the form and the state as the loop below tells
        // them apart), so the grouping sorts one integer a row instead of
        // six values with their texts; the columns read back are those of
        // the other engine's groups.
        const QString primera = QStringLiteral(
            "CASE WHEN r.idfichadeposito > 0 THEN (SELECT MIN(e.fecha) FROM \"estados cuenta detalles\" e "
            "WHERE e.idficha = r.idfichadeposito) END");
        const QString claves =
            QStringLiteral(
                "r.idfacturaregistro IN (SELECT r.idfacturaregistro FROM \"facturas registro\" r "
                "WHERE r.fecharegistro >= %1 AND r.fecharegistro < %2 "
                "UNION ALL SELECT r.idfacturaregistro FROM (SELECT ed.idficha AS id "
                "FROM \"estados cuenta detalles\" ed WHERE ed.fecha >= %1 AND ed.fecha < %2 AND +ed.idficha > 0) s "
                "CROSS JOIN \"facturas registro\" r WHERE r.idfichadeposito = s.id "
                "AND (r.fecharegistro IS NULL OR r.fecharegistro < %1 OR r.fecharegistro >= %2))")
                .arg(desde, hasta);
        auto mesDe = [](const char *fecha) {
            return QStringLiteral(
                       "CASE WHEN year(%1) = :pEjercicio AND month(%1) BETWEEN 1 AND 12 THEN month(%1) ELSE 0 END")
                .arg(QLatin1String(fecha));
        };
        // (registered × 13 + statement) × 16 + form × 4 + state: form 0 any
        // other, 1 a credit note, 2 an advance, 3 none; state 1 cancelled, 2
        // returned, 0 any other.
        const QString grupo = QStringLiteral(
                                  "(((%1) * 13 + (%2)) * 16 + CASE x.formapago WHEN 'Nota' THEN 4 "
                                  "WHEN 'Anticipo' THEN 8 ELSE CASE WHEN x.formapago IS NULL THEN 12 ELSE 0 END END "
                                  "+ CASE x.estado WHEN 'Cancelado' THEN 1 WHEN 'Devuelto' THEN 2 ELSE 0 END)")
                                  .arg(mesDe("x.fr"), mesDe("x.fecha"));
        sql = QStringLiteral(
                  "SELECT CASE WHEN %1 / 208 > 0 THEN :pEjercicio END AS ar, %1 / 208 AS mr, "
                  "CASE WHEN %1 / 16 % 13 > 0 THEN :pEjercicio END AS ae, %1 / 16 % 13 AS me, "
                  "CASE %1 / 4 % 4 WHEN 0 THEN '' WHEN 1 THEN 'Nota' WHEN 2 THEN 'Anticipo' END AS formapago, "
                  "CASE %1 % 4 WHEN 1 THEN 'Cancelado' WHEN 2 THEN 'Devuelto' ELSE '' END AS estado, "
                  "CAST(SUM(%2) AS BIGINT) AS gp, CAST(SUM(%3) AS BIGINT) AS ep, "
                  "CAST(SUM(%4) AS BIGINT) AS gf, CAST(SUM(%5) AS BIGINT) AS ef FROM %6 x GROUP BY %1")
                  .arg(grupo, parte("gravado", "tasa"), parte("exento", "tasa"), parte("gravado", "tasafac"),
                       parte("exento", "tasafac"),
                       consultas::cobrosDeClientes(QStringLiteral("\"facturas registro\" r"), claves, primera, motor,
                                                   true));
    } else {
        // PostgreSQL: the year's first lines in the form the planner can
        // price (ivaflujo::Primeras); the slips' rows registered outside the
        // year appended to the year's own (the two lists share no row, so
        // nothing is hashed to drop the rows both give).
        sql = QStringLiteral(
                  "WITH primeras AS MATERIALIZED (%1), "
                  "claves AS (SELECT r.idfacturaregistro AS id FROM \"facturas registro\" r "
                  "WHERE r.fecharegistro >= %2 AND r.fecharegistro < %3 "
                  "UNION ALL SELECT r.idfacturaregistro FROM primeras s JOIN \"facturas registro\" r "
                  "ON r.idfichadeposito = s.id "
                  "WHERE r.fecharegistro IS NULL OR r.fecharegistro < %2 OR r.fecharegistro >= %3), "
                  "p AS MATERIALIZED (SELECT %5 FROM %4 x) %6")
                  .arg(procedures::ivaflujo::primeraLinea("idficha", desde, hasta,
                                                           procedures::ivaflujo::Primeras::DeCadaDocumento),
                       desde, hasta,
                       consultas::cobrosDeClientes(
                           QStringLiteral("claves k JOIN \"facturas registro\" r ON r.idfacturaregistro = k.id "
                                          "LEFT JOIN primeras s ON s.id = r.idfichadeposito"),
                           QStringLiteral("1 = 1"), QStringLiteral("s.fecha"), motor, true),
                       columnas, sumas);
    }
    // The year's collections are joined whole, their lines grouped per row
    // and the rows sorted by month: over whole tables, with the memory to
    // keep those groups and sorts off disk (db::WholeTablesPlan).
    const db::WholeTablesPlan sobreTablas(t.conn);
    db::Query q(t.conn, sql);
    q.bind(QStringLiteral("pIDEmpresa"), c.idEmpresa)
        .bind(QStringLiteral("pIDSucursal"), c.idSucursal)
        .bind(QStringLiteral("pEjercicio"), c.ejercicio);
    for (q.open(); !q.eof(); q.next()) {
        auto mes = [&](const char *anio, const char *m) {
            const db::Field a = q.field(QString::fromLatin1(anio));
            if (a.isNull() || a.asInteger() != c.ejercicio) return 0;
            const int v = q.field(QString::fromLatin1(m)).asInteger();
            return v >= 1 && v <= 12 ? v : 0;
        };
        auto importe = [&](const char *col) { return q.field(QString::fromLatin1(col)).asCurrency().raw(); };
        const int registro = mes("ar", "mr"), estado = mes("ae", "me");
        const db::Field fp = q.field(QStringLiteral("formapago"));
        if (fp.isNull()) continue;
        const QString forma = fp.asString();
        const QString situacion = q.field(QStringLiteral("estado")).asString();
        const bool vigente = situacion != QLatin1String("Cancelado") && situacion != QLatin1String("Devuelto");
        if (forma == QLatin1String("Nota")) {
            if (registro && situacion != QLatin1String("Cancelado")) {
                const qint64 d = importe("gf") + importe("ef");
                cheque.devoluciones[size_t(registro)] += d;
                edoCta.devoluciones[size_t(registro)] += d;
            }
        } else if (forma == QLatin1String("Anticipo")) {
            if (estado && vigente) edoCta.anticipos[size_t(estado)] += importe("gf");
        } else if (vigente) {
            if (registro) {
                cheque.gravado[size_t(registro)] += importe("gp");
                cheque.exento[size_t(registro)] += importe("ep");
            }
            if (estado) {
                edoCta.gravado[size_t(estado)] += importe("gp");
                edoCta.exento[size_t(estado)] += importe("ep");
            }
        }
    }
    q.close();
}

// The figures proper to one basis (all but the returns and the tax payments,
// which both bases share).
void leePropios(Lecturas &t, const Consulta &c, bool esEdoCta, Datos &d, bool conCobros = true) {
    if (conCobros) {
        db::Query &ingresos = esEdoCta ? t.IngresoEdoCta : t.IngresosCHGirado;
        preparaAnual(ingresos, c);
        ingresos.open();
        for (; !ingresos.eof(); ingresos.next()) {
            const int mes = ingresos.field(QStringLiteral("mes")).asInteger();
            if (mes < 1 || mes > 12) continue;
            d.gravado[size_t(mes)] += ingresos.field(QStringLiteral("gravado")).asCurrency().raw();
            d.exento[size_t(mes)] += ingresos.field(QStringLiteral("exento")).asCurrency().raw();
        }
        ingresos.close();
        if (esEdoCta) {
            preparaAnual(t.AnticipoCteEdoCta, c);
            leeMeses(t.AnticipoCteEdoCta, {"importereal"}, d.anticipos);
        }
    }
    if (!esEdoCta) {
        preparaAnual(t.AnticipoCte, c);
        leeMeses(t.AnticipoCte, {"importereal"}, d.anticipos);
    }
    db::Query &antProv = esEdoCta ? t.AnticiposProvEdoCta : t.AnticiposProv;
    preparaAnual(antProv, c);
    leeMeses(antProv, {"importereal"}, d.anticiposProv, &d.hayAnticiposProv);
    if (esEdoCta) {
        // One read of the classified cheque lines gives every deduction and
        // both credits of the statement basis.
        db::Query &q = t.ChequesEdoCtaSinAnti;
        preparaAnual(q, c);
        q.open();
        for (; !q.eof(); q.next()) {
            const int mes = q.field(QStringLiteral("mes")).asInteger();
            if (mes < 1 || mes > 12) continue;
            const size_t i = size_t(mes);
            auto v = [&](const char *col) { return q.field(QString::fromLatin1(col)).asCurrency().raw(); };
            d.costos[i] += v("costos");
            d.gastos[i] += v("gastos") + v("gastosfin") + v("otrosgastos");
            d.activo[i] += v("activo");
            d.sueldos[i] += v("sueldos");
            d.seguridadSocial[i] += v("imsseinf");
            d.hayCostos[i] = d.hayActivo[i] = true;
        }
        q.close();
        // The statement basis shows the expenses of every month, 0.00 included.
        d.hayGastos.fill(true);
    } else {
        leeMercDeduc(t, c, d.costos, &d.hayCostos, d.gastos, &d.hayGastos);
        preparaAnual(t.ActivoPag, c);
        leeMeses(t.ActivoPag, {"importereal"}, d.activo, &d.hayActivo);
        d.haySueldos = c.idCtaSueldos > 0;
        d.haySeguridadSocial = c.idCtaSeguridadSocial > 0;
        db::Connection &conn = t.conn;
        if (d.haySueldos) leePagadoXMes(conn, "vista_sueldos_pagados", c.idCtaSueldos, c, d.sueldos);
        if (d.haySeguridadSocial)
            leePagadoXMes(conn, "vista_ssinfo_pagados", c.idCtaSeguridadSocial, c, d.seguridadSocial);
    }
}

void leeComunes(Lecturas &t, const Consulta &c, Datos &d, bool conDevoluciones = true) {
    if (conDevoluciones) {
        preparaAnual(t.DevolucionesVta, c);
        leeMeses(t.DevolucionesVta, {"gravado", "exento"}, d.devoluciones);
    }
    leePagos(t, c, d.pagosISR, d.pagosIETU);
}

}  // namespace

Datos LeeDatos(db::Connection &conn, const Consulta &c, bool esEdoCta) {
    Lecturas t(conn);
    Datos d;
    procedures::PasosCalculo pasos(2);
    leePropios(t, c, esEdoCta, d);
    pasos.avanza();
    leeComunes(t, c, d);
    pasos.avanza();
    return d;
}

void LeeAmbas(db::Connection &conn, const Consulta &c, Datos &cheque, Datos &edoCta,
              const std::function<void(qint64, qint64)> &avance) {
    // Told to the caller's function, or else to the progress open on this
    // thread (a determination's run).
    auto paso = [&avance](int hecho) {
        if (avance)
            avance(hecho, kPasosLeeAmbas);
        else
            procedures::AvanceCalculo::paso(hecho, kPasosLeeAmbas);
    };
    Lecturas t(conn);
    Datos chequeLeido;
    leeComunes(t, c, chequeLeido, false);
    paso(1);
    Datos edoLeido = chequeLeido;
    leeCobros(t, c, chequeLeido, edoLeido);
    paso(2);
    leePropios(t, c, false, chequeLeido, false);
    paso(3);
    leePropios(t, c, true, edoLeido, false);
    // Both bases are handed over only when every read ended.
    cheque = std::move(chequeLeido);
    edoCta = std::move(edoLeido);
    paso(4);
}

DatosConceptos LeeConceptos(db::Connection &conn, const Consulta &c) {
    Lecturas t(conn);
    DatosConceptos d;
    preparaAnual(t.IngresosCobMes, c);
    leeMeses(t.IngresosCobMes, {"importereal"}, d.ingresos);
    Meses mas{}, menos{};
    preparaAnual(t.MasIng, c);
    leeMeses(t.MasIng, {"importe"}, mas);
    preparaAnual(t.MenosIng, c);
    leeMeses(t.MenosIng, {"importe"}, menos);
    for (size_t i = 1; i <= 12; ++i) d.ingresos[i] += mas[i] - menos[i];
    leeMercDeduc(t, c, d.deducciones, nullptr, d.deducciones, nullptr);
    leePagadoXMes(conn, "vista_sueldos_pagados", c.idCtaSueldos, c, d.sueldos);
    leePagadoXMes(conn, "vista_ssinfo_pagados", c.idCtaSeguridadSocial, c, d.seguridadSocial);
    leePagos(t, c, d.pagosISR, d.pagosIETU);
    return d;
}

}  // namespace qv::ietu
