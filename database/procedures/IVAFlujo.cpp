#include "database/procedures/IVAFlujo.h"

#include "platform/db/Query.h"
#include "platform/db/WholeTablesPlan.h"

#include <QDate>
#include <algorithm>

namespace qv::procedures::ivaflujo {

Tasa tasaDe(qint64 porcentajeRaw, bool exenta) {
    if (exenta) return Exento;
    switch (porcentajeRaw) {
        case 160000:
        case 150000:
            return T16;
        case 100000:
            return T10;
        case 110000:
            return T11;
        case 80000:
            return T8;
        case 0:
            return T0;
        default:
            return Otra;
    }
}

int porcentajeDe(Tasa t) {
    switch (t) {
        case T16:
            return 16;
        case T10:
            return 10;
        case T11:
            return 11;
        case T8:
            return 8;
        case T0:
            return 0;
        default:
            return -1;
    }
}

QString fechaCuentaCheque(const QString &ch) {
    return QStringLiteral("CASE WHEN %1.posfechado = 1 AND %1.fechapos IS NOT NULL THEN %1.fechapos ELSE %1.fecha END")
        .arg(ch);
}

QString fechaCuentaPago(const QString &r, const QString &ch) {
    return QStringLiteral("CASE WHEN %2.idcheque IS NOT NULL THEN %3 ELSE %1.fecharegistro END")
        .arg(r, ch, fechaCuentaCheque(ch));
}

QString esTexto(const QString &columna, std::initializer_list<const char *> valores,
                std::initializer_list<const char *> usuales) {
    QStringList lista;
    for (const char *v : valores) lista << QStringLiteral("'%1'").arg(QLatin1String(v));
    QString s = QStringLiteral("(CASE %1").arg(columna);
    for (const char *u : usuales) {
        const QString comun = QString::fromLatin1(u);
        bool igual = false;
        for (const char *v : valores) igual = igual || comun.trimmed().toUpper() == QLatin1String(v);
        s += QStringLiteral(" WHEN '%1' THEN %2").arg(comun, igual ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    }
    return s + QStringLiteral(" ELSE upper(trim(%1)) IN (%2) END)").arg(columna, lista.join(QStringLiteral(", ")));
}

namespace {

QString esCliente() {
    return esTexto(QStringLiteral("f.tipofactura"), {"CLIENTE"}, {"Cliente", "Proveedor"});
}

// A period's rows are found from the dates they count on, so a month reads
// only its month: each dating source is one branch of the read, joined to
// the register rows it dates.  The first statement line of a deposit slip or
// a cheque is one of the period's lines with no line before the period.
struct Rama {
    QString desde;   // the source and its register rows "r"
    QString fecha;   // the date the row counts on
    QString cuenta;  // when the row counts on this source
    // The source is the payment's cheque itself ("ch"), joined already.
    bool esCheque = false;
};

QString enRango(const QString &fecha) {
    return QStringLiteral("%1 >= :d0 AND %1 < :d1").arg(fecha);
}

}  // namespace

QString primeraLinea(const char *columna, const QString &desde, const QString &hasta, Primeras forma) {
    if (forma == Primeras::DeCadaDocumento)
        return QStringLiteral(
                   "SELECT ed.%1 AS id, MIN(ed.fecha) AS fecha FROM \"estados cuenta detalles\" ed "
                   "WHERE ed.%1 > 0 AND ed.fecha < %3 GROUP BY ed.%1 HAVING MIN(ed.fecha) >= %2")
            .arg(QLatin1String(columna), desde, hasta);
    return QStringLiteral(
               "SELECT ed.%1 AS id, MIN(ed.fecha) AS fecha FROM \"estados cuenta detalles\" ed "
               "WHERE +ed.%1 > 0 AND ed.fecha >= %2 AND ed.fecha < %3 AND NOT EXISTS (SELECT 1 FROM "
               "\"estados cuenta detalles\" ea WHERE ea.%1 = ed.%1 AND ea.fecha < %2) GROUP BY ed.%1")
        .arg(QLatin1String(columna), desde, hasta);
}

namespace {

std::vector<Rama> ramas(Base b, Lados lados, Primeras primeras) {
    const QString cliente = esCliente();
    const bool cobros = lados != Lados::Pagos, pagos = lados != Lados::Cobros;
    std::vector<Rama> v;
    if (b == Base::EdoCta) {
        // A collection by its deposit slip's statement, a payment by its
        // cheque's.
        const QString primera = QStringLiteral("(%1) s JOIN \"facturas registro\" r ON r.%2 = s.id");
        if (cobros)
            v.push_back({primera.arg(primeraLinea("idficha", QStringLiteral(":d0"), QStringLiteral(":d1"), primeras),
                                     QStringLiteral("idfichadeposito")),
                         QStringLiteral("s.fecha"), cliente});
        if (pagos)
            v.push_back({primera.arg(primeraLinea("idcheque", QStringLiteral(":d0"), QStringLiteral(":d1"), primeras),
                                     QStringLiteral("idcheque")),
                         QStringLiteral("s.fecha"), QStringLiteral("NOT (%1)").arg(cliente)});
        return v;
    }
    // A collection, or a payment without its cheque, by the row's own date;
    // a payment by its cheque's date, or on the applied basis a post-dated
    // cheque by its post date.  Every row registered in the period is read
    // once, with the date it counts on chosen per row; a cheque of the
    // period paying a row registered outside it is found from the cheque
    // (the register row's date is read from the index before the row).
    const QString porCheque = QStringLiteral("NOT (%1)").arg(cliente);
    if (!pagos) {
        // Collections alone: each by its own date.
        v.push_back({QStringLiteral("\"facturas registro\" r"), QStringLiteral("r.fecharegistro"),
                     QStringLiteral("%1 AND %2").arg(enRango(QStringLiteral("r.fecharegistro")), cliente)});
        return v;
    }
    const QString posfechado = QStringLiteral("ch.posfechado = 1 AND ch.fechapos IS NOT NULL");
    const QString fechaCheque = b == Base::Registro ? QStringLiteral("ch.fecha") : fechaCuentaCheque();
    const QString fecha = QStringLiteral("CASE WHEN ch.idcheque IS NOT NULL AND %1 THEN %2 ELSE r.fecharegistro END")
                              .arg(cobros ? porCheque : QStringLiteral("TRUE"), fechaCheque);
    QString cuenta = QStringLiteral("%1 AND %2").arg(enRango(QStringLiteral("r.fecharegistro")), enRango(fecha));
    if (!cobros) cuenta += QStringLiteral(" AND %1").arg(porCheque);
    v.push_back({QStringLiteral("\"facturas registro\" r"), fecha, cuenta});
    const QString cheques =
        QStringLiteral("cheques ch JOIN \"facturas registro\" r ON r.idcheque = ch.idcheque AND r.idcheque > 0");
    const QString fuera =
        QStringLiteral("(r.fecharegistro IS NULL OR r.fecharegistro < :d0 OR r.fecharegistro >= :d1) AND %1")
            .arg(porCheque);
    if (b == Base::Registro) {
        v.push_back({cheques, QStringLiteral("ch.fecha"),
                     QStringLiteral("%1 AND %2").arg(enRango(QStringLiteral("ch.fecha")), fuera), true});
    } else {
        v.push_back(
            {cheques, QStringLiteral("ch.fecha"),
             QStringLiteral("%1 AND NOT (%2) AND %3").arg(enRango(QStringLiteral("ch.fecha")), posfechado, fuera),
             true});
        v.push_back({cheques, QStringLiteral("ch.fechapos"),
                     QStringLiteral("%1 AND %2 AND %3").arg(enRango(QStringLiteral("ch.fechapos")), posfechado, fuera),
                     true});
    }
    return v;
}

// How a row's amounts become its paid share in pesos, decided once per
// row: 0 nothing (an invoice of total zero), 1 the whole invoice paid in
// pesos (the amount itself), 2 part of it in pesos, 3 in another currency.
const char *const kModoParte =
    "CASE WHEN f.totalpagar = 0 THEN 0 WHEN COALESCE(f.idmoneda, 0) NOT IN (SELECT idmoneda FROM monedas "
    "WHERE upper(tipomoneda) <> 'PESOS') THEN CASE WHEN r.cantidadpagada = f.totalpagar THEN 1 ELSE 2 END "
    "ELSE 3 END";

// The paid share of an amount of the row (x.modo, x.cp the payment, x.tp
// the invoice total, x.tc its rate): the amount times the payment over the
// invoice total, then at the invoice's rate; integers only (muldiv rounds
// half away from zero), so both engines agree to the cent.  A whole payment
// in pesos is the amount itself, exactly what the two products give.
//
// PostgreSQL's muldiv works in numeric, a tenth of the read when every
// part-payment's amounts go through it; while the product fits in 63 bits
// (both factors under 3,037,000,499, above 300,000 pesos each) the same
// rounding is done in bigint: the quotient, one more when twice the
// remainder reaches the divisor, with the product's sign.
QString parte(const QString &importe, bool pg) {
    QString porPago = QStringLiteral("muldiv(x.%1, x.cp, x.tp)");
    if (pg)
        porPago = QStringLiteral(
            "CASE WHEN x.tp > 0 AND abs(x.%1) < 3037000499 AND abs(x.cp) < 3037000499 THEN "
            "(CASE WHEN x.%1 * x.cp < 0 THEN -1 ELSE 1 END) * (abs(x.%1 * x.cp) / x.tp + "
            "CASE WHEN abs(x.%1 * x.cp) % x.tp >= x.tp - abs(x.%1 * x.cp) % x.tp THEN 1 ELSE 0 END) "
            "ELSE muldiv(x.%1, x.cp, x.tp) END");
    return QStringLiteral(
               "CASE x.modo WHEN 1 THEN x.%1 WHEN 0 THEN 0 WHEN 2 THEN %2 "
               "ELSE muldiv(CASE WHEN x.cp = x.tp THEN x.%1 ELSE muldiv(x.%1, x.cp, x.tp) END, x.tc, 10000000000) END")
        .arg(importe, QString(porPago).replace(QLatin1String("%1"), importe));
}

// A register row that counts as cash: a payment ("Abono") neither
// cancelled nor returned, no credit note, not made by a cancelled cheque
// ("ch", joined), of a customer or supplier invoice ("f").
QString cuentaComoPago() {
    return QStringLiteral(
               "%1 AND COALESCE(r.estadoregistropago, '') NOT IN ('Cancelado', 'Devuelto') AND NOT %2 "
               "AND COALESCE(ch.estadoregistro, '') <> 'Cancelado' AND %3")
        .arg(esTexto(QStringLiteral("r.tiporegistro"), {"ABONO"}, {"Abono", "Cargo"}),
             esTexto(QStringLiteral("r.formapago"), {"NOTA"},
                     {"Cheque", "Deposito", "Transferencia", "Efectivo", "Caja", "Anticipo", "Nota"}),
             esTexto(QStringLiteral("f.tipofactura"), {"CLIENTE", "PROVEEDOR"}, {"Cliente", "Proveedor"}));
}

// Whether the read carries the amount `columna` of each row (the rate is
// carried unless soloBase or sinTasas).
bool llevaImporte(const Periodo &p, const char *columna) {
    if (p.soloIva && (qstrcmp(columna, "retisr") == 0 || qstrcmp(columna, "totalpagar") == 0)) return false;
    if (p.sinIva && p.sinTasas && !p.soloBase) return qstrcmp(columna, "retisr") == 0;
    if (qstrcmp(columna, "subtotal") == 0) return true;
    if (p.soloBase) return false;
    if (p.sinIva) return qstrcmp(columna, "retisr") == 0 || qstrcmp(columna, "porcentajeiva") == 0;
    return true;
}

// More than half a year on the statement basis reads most of the register
// rows by their slips' and cheques' first statement lines.
bool largoPorEdoCta(const Periodo &p) {
    return p.base == Base::EdoCta && std::clamp(p.mesFin, 1, 12) - std::clamp(p.mesIni, 1, 12) + 1 > 6;
}

QString sql(const Periodo &p, bool pg) {
    // Without the rate split every rate of a month is one row (rate Otra).
    const bool sinTasas = p.soloBase || p.sinTasas;
    // With soloBase the read carries the base alone: every other amount and
    // the rate are answered as constants, so no row works them out.
    auto columna = [&p](const char *c) {
        if (!llevaImporte(p, c)) return QStringLiteral("0");
        return QStringLiteral("COALESCE(d.%1, f.%1)").arg(QString::fromLatin1(c));
    };
    const bool conTercero = p.porTercero || p.soloPosiblesExtranjeros;
    // A supplier is surely Mexican when its country, blanks aside, is empty
    // or one of these spellings (each one a Mexican country however the
    // caller compares: trimmed and in capitals); every other spelling is
    // left to the caller.
    const QString posibleExtranjero = QStringLiteral(
        "WHEN f.idproveedor IN (SELECT pv.idproveedor FROM proveedores pv WHERE pv.idempresa = :e "
        "AND pv.pais IS NOT NULL AND trim(pv.pais) NOT IN ('', 'México', 'Mexico', 'MÉXICO', 'MEXICO', 'méxico', "
        "'mexico')) THEN f.idproveedor ELSE -1");
    const QString tercero =
        conTercero ? QStringLiteral(
                         "CASE WHEN %1 THEN 0 WHEN COALESCE(d.idproveedorext, 0) > 0 "
                         "THEN d.idproveedorext %2 END")
                         .arg(esCliente(), p.porTercero ? QStringLiteral("ELSE f.idproveedor") : posibleExtranjero)
                   : QStringLiteral("0");
    // @choice Credit notes ("Nota") are no cash and do not count; a
    // cancelled or returned payment, or one made by a cancelled cheque, does
    // not count either.  A line's exempt flag (esexenta) makes it exempt
    // whatever its rate; an invoice without lines counts as one line; an
    // invoice in a currency the catalogue does not name is in pesos.
    const QString fila = QStringLiteral(R"(SELECT CASE WHEN %13 THEN 0 ELSE 1 END AS lado,
             %9 AS fechabase,
             %2 AS porc, %18 AS exenta, %3 AS idtercero,
             CASE WHEN COALESCE(d.idproveedorext, 0) > 0 THEN 1 ELSE 0 END AS extranjera, %11 AS idcuenta,
             %4 AS modo, r.cantidadpagada AS cp, f.totalpagar AS tp, f.tipocambio AS tc,
             %5 AS subtotal, %6 AS iva, %7 AS retiva, %8 AS retisr, %12 AS totalpagar
      FROM %1
      JOIN facturas f ON f.idfactura = r.idfactura
      %17
      LEFT JOIN "facturas detalles" d ON d.idfactura = f.idfactura
      WHERE f.idempresa = :e AND f.idsucursal = :s AND %14 AND %10)");
    // A read of one side knows each row's side without asking.
    const QString lado = p.lados == Lados::Cobros  ? QStringLiteral("TRUE")
                         : p.lados == Lados::Pagos ? QStringLiteral("FALSE")
                                                   : esCliente();
    QStringList filas;
    // On PostgreSQL a long period's first lines come in the form whose size
    // the planner can price (Primeras).
    const Primeras primeras = pg && largoPorEdoCta(p) ? Primeras::DeCadaDocumento : Primeras::DelPeriodo;
    for (const Rama &r : ramas(p.base, p.lados, primeras))
        filas << QString(fila)
                     .replace(QLatin1String("%10"), r.cuenta)
                     .replace(QLatin1String("%11"),
                              p.porCuenta ? QStringLiteral("COALESCE(d.idcuentacontable, 0)") : QStringLiteral("0"))
                     .replace(QLatin1String("%12"), columna("totalpagar"))
                     .replace(QLatin1String("%13"), lado)
                     .replace(QLatin1String("%18"),
                              sinTasas ? QStringLiteral("0") : QStringLiteral("COALESCE(d.esexenta, 0)"))
                     .replace(QLatin1String("%17"),
                              r.esCheque ? QString()
                                         : QStringLiteral(
                                               "LEFT JOIN cheques ch ON ch.idcheque = r.idcheque AND r.idcheque > 0"))
                     .replace(QLatin1String("%14"), cuentaComoPago())
                     .arg(r.desde, sinTasas ? QStringLiteral("-1") : columna("porcentajeiva"), tercero,
                          QString::fromLatin1(kModoParte), columna("subtotal"), columna("iva"), columna("retiva"),
                          columna("retisr"), r.fecha);
    // PostgreSQL's month() is EXTRACT, a numeric per row; date_part gives
    // the same month as a double.
    const QString mes =
        pg ? QStringLiteral("CAST(date_part('month', fechabase) AS INTEGER)") : QStringLiteral("month(fechabase)");
    // SQLite groups by sorting every row on the grouping columns: only the
    // columns the read asks for are grouped on (the third party and its
    // foreign line with porTercero or soloPosiblesExtranjeros, the account
    // with porCuenta, the rate unless soloBase), the others are answered as
    // 0 (the rate as -1, Otra).
    QStringList claves = {QStringLiteral("lado"), QStringLiteral("mes")};
    if (!sinTasas) claves << QStringLiteral("porc") << QStringLiteral("exenta");
    if (conTercero) claves << QStringLiteral("idtercero") << QStringLiteral("extranjera");
    if (p.porCuenta) claves << QStringLiteral("idcuenta");
    QStringList salida;
    for (const char *c : {"porc", "exenta", "idtercero", "extranjera", "idcuenta"})
        salida << (claves.contains(QLatin1String(c)) ? QString::fromLatin1(c)
                   : qstrcmp(c, "porc") == 0         ? QStringLiteral("-1 AS porc")
                                                     : QStringLiteral("0 AS %1").arg(QLatin1String(c)));
    // Each row's shares and month are taken before the grouping, so the
    // sort SQLite groups by carries five shares and a month instead of the
    // nine amounts and the date they come from; the LIMIT keeps SQLite from
    // merging that step back into the grouping (it never flattens a
    // subquery with a limit into an aggregate).
    const QString sinLimite = pg ? QString() : QStringLiteral(" LIMIT -1");
    auto porParte = [&](const char *importe) {
        return llevaImporte(p, importe) ? parte(QString::fromLatin1(importe), pg) : QStringLiteral("0");
    };
    return QStringLiteral(R"(SELECT lado, mes, %8,
       CAST(SUM(pbase) AS BIGINT) AS base, CAST(SUM(piva) AS BIGINT) AS iva, CAST(SUM(pretiva) AS BIGINT) AS retiva,
       CAST(SUM(pretisr) AS BIGINT) AS retisr, CAST(SUM(ptotal) AS BIGINT) AS total
FROM (SELECT lado, %7 AS mes, porc, exenta, idtercero, extranjera, idcuenta, %2 AS pbase, %3 AS piva,
             %4 AS pretiva, %5 AS pretisr, %6 AS ptotal
      FROM (%1) x%10) y
GROUP BY %9
ORDER BY %9)")
        .arg(filas.join(QStringLiteral("\n      UNION ALL ")), porParte("subtotal"), porParte("iva"),
             porParte("retiva"), porParte("retisr"), porParte("totalpagar"), mes, salida.join(QStringLiteral(", ")),
             claves.join(QStringLiteral(", ")))
        .arg(sinLimite);
}

// Opens a read of the period: the company, the branch and the period as
// dates, the first day of its first month and of the month after its last.
void abrePeriodo(db::Query &q, const Periodo &p) {
    q.bind(QStringLiteral("e"), p.idEmpresa)
        .bind(QStringLiteral("s"), p.idSucursal)
        .bind(QStringLiteral("d0"), QDate(p.ejercicio, std::clamp(p.mesIni, 1, 12), 1))
        .bind(QStringLiteral("d1"), QDate(p.ejercicio, std::clamp(p.mesFin, 1, 12), 1).addMonths(1));
    q.open();
}

}  // namespace

std::vector<Renglon> lee(db::Connection &conn, const Periodo &p) {
    // A long period on the statement basis joins most of the register rows:
    // over whole tables (a month stays on lookups).
    const db::WholeTablesPlan plan(conn, largoPorEdoCta(p));
    db::Query q(conn, sql(p, conn.engine() == db::Engine::PostgreSQL));
    abrePeriodo(q, p);
    std::vector<Renglon> filas;
    const int cLado = q.fieldIndex(QStringLiteral("lado")), cMes = q.fieldIndex(QStringLiteral("mes")),
              cPorc = q.fieldIndex(QStringLiteral("porc")), cExe = q.fieldIndex(QStringLiteral("exenta")),
              cTer = q.fieldIndex(QStringLiteral("idtercero")), cExt = q.fieldIndex(QStringLiteral("extranjera")),
              cCuenta = q.fieldIndex(QStringLiteral("idcuenta")), cBase = q.fieldIndex(QStringLiteral("base")),
              cIva = q.fieldIndex(QStringLiteral("iva")), cRetIva = q.fieldIndex(QStringLiteral("retiva")),
              cRetIsr = q.fieldIndex(QStringLiteral("retisr")), cTotal = q.fieldIndex(QStringLiteral("total"));
    for (; !q.eof(); q.next()) {
        Renglon r;
        r.lado = q.value(cLado).toInt() == 0 ? Lado::Cobro : Lado::Pago;
        r.mes = q.value(cMes).toInt();
        r.tasa = tasaDe(q.value(cPorc).toLongLong(), q.value(cExe).toInt() != 0);
        r.idTercero = q.value(cTer).toInt();
        r.lineaExtranjera = q.value(cExt).toInt() != 0;
        r.idCuenta = q.value(cCuenta).toInt();
        r.importes.base = q.value(cBase).toLongLong();
        r.importes.iva = q.value(cIva).toLongLong();
        r.importes.retIva = q.value(cRetIva).toLongLong();
        r.importes.retIsr = q.value(cRetIsr).toLongLong();
        r.importes.total = q.value(cTotal).toLongLong();
        filas.push_back(r);
    }
    return filas;
}

CobrosDosBases leeCobrosDosBases(db::Connection &conn, const Periodo &p) {
    const bool pg = conn.engine() == db::Engine::PostgreSQL;
    // A long period's first lines in the form PostgreSQL can price, as lee
    // reads them (Primeras).
    Periodo edo = p;
    edo.base = Base::EdoCta;
    const Primeras primeras = pg && largoPorEdoCta(edo) ? Primeras::DeCadaDocumento : Primeras::DelPeriodo;
    const auto mesDe = [pg](const QString &fecha) {
        return pg ? QStringLiteral("CAST(date_part('month', %1) AS INTEGER)").arg(fecha)
                  : QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE month(%1) END").arg(fecha);
    };
    // The register rows of the period on either basis (those registered in
    // it, those deposited on a slip whose first statement line is in it),
    // each once; then each row's shares, and the sums of each basis.  The
    // second list keeps only rows registered outside the period (the slip's
    // index of rows by date tells them without reading the rows), so the two
    // lists never share a row: PostgreSQL appends them as they come instead
    // of hashing them to drop the rows both give; SQLite still puts their
    // keys in order (UNION), so the rows are then read in the order they are
    // stored.
    const QString porFicha = QStringLiteral(
                                 "%1 SELECT r.idfacturaregistro FROM primeras p JOIN \"facturas registro\" r "
                                 "ON r.idfichadeposito = p.id WHERE r.fecharegistro IS NULL OR NOT (%2)")
                                 .arg(pg ? QStringLiteral("UNION ALL") : QStringLiteral("UNION"),
                                      enRango(QStringLiteral("r.fecharegistro")));
    const QString sqlDos =
        QStringLiteral(R"(WITH primeras AS MATERIALIZED (%1),
claves AS (SELECT r.idfacturaregistro AS id FROM "facturas registro" r WHERE %2
           %10),
partes AS MATERIALIZED (
  SELECT %3 AS mreg, %4 AS medo, porc, exenta, %5 AS pbase, %6 AS pretisr
  FROM (SELECT CASE WHEN %2 THEN r.fecharegistro END AS freg, p.fecha AS fedo,
               COALESCE(d.porcentajeiva, f.porcentajeiva) AS porc, COALESCE(d.esexenta, 0) AS exenta,
               %7 AS modo, r.cantidadpagada AS cp, f.totalpagar AS tp, f.tipocambio AS tc,
               COALESCE(d.subtotal, f.subtotal) AS subtotal, COALESCE(d.retisr, f.retisr) AS retisr
        FROM claves k
        JOIN "facturas registro" r ON r.idfacturaregistro = k.id
        JOIN facturas f ON f.idfactura = r.idfactura
        LEFT JOIN primeras p ON p.id = r.idfichadeposito
        LEFT JOIN cheques ch ON ch.idcheque = r.idcheque AND r.idcheque > 0
        LEFT JOIN "facturas detalles" d ON d.idfactura = f.idfactura
        WHERE f.idempresa = :e AND f.idsucursal = :s AND %8 AND %9) x)
SELECT 1 AS edo, medo AS mes, porc, exenta, CAST(SUM(pbase) AS BIGINT) AS base, CAST(SUM(pretisr) AS BIGINT) AS retisr
FROM partes WHERE medo IS NOT NULL GROUP BY medo, porc, exenta
UNION ALL
SELECT 0, mreg, porc, exenta, CAST(SUM(pbase) AS BIGINT), CAST(SUM(pretisr) AS BIGINT)
FROM partes WHERE mreg IS NOT NULL GROUP BY mreg, porc, exenta
ORDER BY 1, 2, 3, 4)")
            .arg(primeraLinea("idficha", QStringLiteral(":d0"), QStringLiteral(":d1"), primeras),
                 enRango(QStringLiteral("r.fecharegistro")), mesDe(QStringLiteral("x.freg")),
                 mesDe(QStringLiteral("x.fedo")), parte(QStringLiteral("subtotal"), pg),
                 parte(QStringLiteral("retisr"), pg), QString::fromLatin1(kModoParte), cuentaComoPago(), esCliente(),
                 porFicha);
    db::Query q(conn, sqlDos);
    abrePeriodo(q, p);
    CobrosDosBases dos;
    const int cEdo = q.fieldIndex(QStringLiteral("edo")), cMes = q.fieldIndex(QStringLiteral("mes")),
              cPorc = q.fieldIndex(QStringLiteral("porc")), cExe = q.fieldIndex(QStringLiteral("exenta")),
              cBase = q.fieldIndex(QStringLiteral("base")), cRetIsr = q.fieldIndex(QStringLiteral("retisr"));
    for (; !q.eof(); q.next()) {
        Renglon r;
        r.lado = Lado::Cobro;
        r.mes = q.value(cMes).toInt();
        r.tasa = tasaDe(q.value(cPorc).toLongLong(), q.value(cExe).toInt() != 0);
        r.importes.base = q.value(cBase).toLongLong();
        r.importes.retIsr = q.value(cRetIsr).toLongLong();
        (q.value(cEdo).toInt() != 0 ? dos.edoCta : dos.registro).push_back(r);
    }
    return dos;
}

std::array<Mes, 13> porMes(const std::vector<Renglon> &renglones) {
    std::array<Mes, 13> meses{};
    for (const Renglon &r : renglones) {
        if (r.mes < 1 || r.mes > 12) continue;
        auto &lado = r.lado == Lado::Cobro ? meses[size_t(r.mes)].cobros : meses[size_t(r.mes)].pagos;
        lado[size_t(r.tasa)] += r.importes;
    }
    return meses;
}

QString tasaCobro(bool segunPago) {
    return segunPago ? QStringLiteral(
                           "CASE WHEN upper(trim(tipomoneda)) = 'PESOS' THEN 10000000000 "
                           "WHEN upper(trim(tipomonedapago)) = 'PESOS' THEN COALESCE(tipocambio, 0) "
                           "ELSE COALESCE(tipocambiopago, 0) END")
                     : QStringLiteral(
                           "CASE WHEN upper(trim(tipomoneda)) = 'PESOS' THEN 10000000000 "
                           "ELSE COALESCE(tipocambio, 0) END");
}

QString cobrado(const QString &importe, bool segunPago) {
    return QStringLiteral(
               "CASE WHEN totalpagar > 0 THEN muldiv(muldiv(COALESCE(%1, 0), COALESCE(cantidadpagada, 0), totalpagar), "
               "%2, 10000000000) ELSE 0 END")
        .arg(importe, tasaCobro(segunPago));
}

QString cobradoConTasa(const QString &importe, const QString &pagado, const QString &total, const QString &tasa) {
    // A payment of the whole invoice at the rate of pesos is the amount
    // itself, exactly what both products give.
    return QStringLiteral(
               "CASE WHEN %3 > 0 THEN CASE WHEN %2 = %3 AND %4 = 10000000000 THEN COALESCE(%1, 0) "
               "ELSE muldiv(muldiv(COALESCE(%1, 0), COALESCE(%2, 0), %3), %4, 10000000000) END ELSE 0 END")
        .arg(importe, pagado, total, tasa);
}

}  // namespace qv::procedures::ivaflujo
