// The relation of the ISR and IVA retained on the documents of customers and
// of suppliers, as the retention relation window reads it: one row per
// register row of each document with retentions (its own "Alta" row and
// every payment of it), ordered by retention type and party.
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <vector>

namespace qv::procedures {

namespace {

using K = db::ParamKind;

// @choice the retention type of a document is not stored: it is worked out
// from what the books know of it.  A supplier marked as a physician gives
// "GASTOS MÉDICOS", a document with a lease record "ARRENDAMIENTO", a
// document that charges freight "FLETES", any other "HONORARIOS".  Only
// documents not cancelled with IVA or ISR retained are listed.
//
// @choice the period: with pPorEdoCta false ("cheque girado") it bounds the
// document's date and each document comes with every payment of it; with
// pPorEdoCta true ("estado de cuenta") it bounds the payment's date and
// each document paid in the period comes with those payments.  "A la Fecha"
// takes everything up to pFecha; "Por Periodo" the months pMesIni to pMesFin
// of pEjercicio.  pTipoReporte "TODOS" (or empty) lists every type.
//
// @choice the amounts: the document's own row carries its amounts and its
// balance (saldoapagar); a payment row carries only the amount paid
// (importepagado), so a party's sums add each document once.
//
// The document's date (fecha) and the payment's (fechapago) come as days:
// the relation shows no time of day, and a day is read without the local
// time conversion a date-time costs on every row.
int relacionRetenciones(db::ProcContext &ctx, bool clientes) {
    const bool porEdoCta = ctx.boolean(QStringLiteral("pPorEdoCta"));
    const bool aLaFecha =
        ctx.text(QStringLiteral("pTipoPeriodo")).trimmed().compare(QLatin1String("A la Fecha"), Qt::CaseInsensitive) ==
        0;
    QDate desde(1900, 1, 1), hasta;
    if (aLaFecha) {
        hasta = ctx.dateTime(QStringLiteral("pFecha")).date().addDays(1);
    } else {
        const int ej = int(ctx.int64(QStringLiteral("pEjercicio")));
        const int ini = int(ctx.int64(QStringLiteral("pMesIni"))), fin = int(ctx.int64(QStringLiteral("pMesFin")));
        desde = QDate(ej, std::clamp(ini, 1, 12), 1);
        hasta = QDate(ej, std::clamp(fin, 1, 12), 1).addMonths(1);
    }
    const QString tipo = ctx.text(QStringLiteral("pTipoReporte")).trimmed().toUpper();
    const bool todos = tipo.isEmpty() || tipo == QLatin1String("TODOS");

    // Straight from the documents and their register rows, with only the payment records the relation names:
    // the general collections-and-payments view joins some thirty tables for every row of a year.  The lease
    // record and the first deposit line are joined, not looked up by a subquery per row: besides the lookups,
    // PostgreSQL prices such a statement high enough to compile it (JIT) on every run.
    const QString porTipo = QStringLiteral(
        "CASE WHEN COALESCE(p.esmedico, 0) = 1 THEN %3 WHEN ar.idfactura IS NOT NULL THEN %1 "
        "WHEN f.fletes > 0 THEN %2 ELSE %4 END");
    const QString tipoRetencion = porTipo.arg(QStringLiteral("'ARRENDAMIENTO'"), QStringLiteral("'FLETES'"),
                                              QStringLiteral("'GASTOS MÉDICOS'"), QStringLiteral("'HONORARIOS'"));
    // The statement gives the type as its place among the four names in alphabetical order, so the rows
    // sort by a number in the names' order and the name is put in here.  The sort keys come first in the
    // row, numbers and dates before the texts: PostgreSQL's sort reaches a key by walking the row's
    // columns before it, which behind twenty columns of texts cost more than the comparisons.  There the
    // party's name and RFC compare byte by byte, the order of code points SQLite compares with and the
    // database's C.UTF-8 gives, without the locale's comparison of every pair of texts.
    const QString rangoTipo =
        porTipo.arg(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"));
    const QString porBytes = ctx.conn.engine() == db::Engine::PostgreSQL ? QStringLiteral(" COLLATE \"C\"") : QString();
    const QString rfcParte = clientes ? QStringLiteral("f.rfccliente") : QStringLiteral("f.rfcproveedor");
    const QString nombreParte =
        clientes ? QStringLiteral("f.nomcliente") : QStringLiteral("COALESCE(p.nomproveedor, f.nomproveedor)");
    // The bank and number of a payment, by its form.
    const QString bancoCheque = QStringLiteral("WHEN 'CHEQUE' THEN COALESCE(bch.nombanco, '') ");
    const QString numeroCheque = QStringLiteral(
        "WHEN 'CHEQUE' THEN CASE WHEN COALESCE(ch.numchequecomp, '') = '' "
        "THEN CAST(COALESCE(ch.numcheque, 0) AS TEXT) ELSE ch.numchequecomp END ");
    const QString bancoPago = QStringLiteral("CASE upper(trim(r.formapago)) ") + bancoCheque +
                              QStringLiteral(
                                  "WHEN 'FICHA' THEN COALESCE(bb.nombanco, '') WHEN 'ANTICIPO' THEN "
                                  "COALESCE(bach.nombanco, '') ELSE '' END");
    const QString numeroPago = QStringLiteral("CASE upper(trim(r.formapago)) ") + numeroCheque +
                               QStringLiteral(
                                   "WHEN 'FICHA' THEN COALESCE(fi.numfichacomp, '') WHEN 'NOTA' THEN "
                                   "CAST(COALESCE(n.numnota, 0) AS TEXT) WHEN 'ANTICIPO' THEN "
                                   "CAST(COALESCE(ach.numcheque, 0) AS TEXT) ELSE '' END");
    const QString periodoPago = QStringLiteral("r2.fecharegistro >= :desde AND r2.fecharegistro < :hasta");
    // The documents and their register rows first, with only the tables the type, the party and the order
    // need, and the cheque or transfer that paid a row: the payments of most offices.  A row paid by a
    // deposit, a note or an advance, or naming an advance, takes its payment record from a second
    // statement, run only when some row needs it.  The fourteen-table join costs PostgreSQL more to plan
    // than to run over a year with no payments.
    const QString conPago = QStringLiteral(
        "(COALESCE(r.idcheque, 0) > 0 OR COALESCE(r.idfichadeposito, 0) > 0 OR COALESCE(r.idnota, 0) > 0 "
        "OR COALESCE(r.idanticipo, 0) > 0)");
    const QString otraForma = QStringLiteral(
        "(COALESCE(upper(trim(r.formapago)), '') IN ('FICHA', 'NOTA', 'ANTICIPO') OR COALESCE(r.idanticipo, 0) > 0)");
    const QString filtro = QStringLiteral(
        "WHERE f.idempresa = :e AND f.idsucursal = :s AND f.tipofactura = :tipofactura "
        "AND f.estadofactura <> :cancelado AND (f.retiva > 0 OR f.retisr > 0) "
        "AND (upper(r.tiporegistro) = 'ALTA' OR r.estadoregistropago <> :cancelado)");
    QString sql =
        QStringLiteral(
            "SELECT %1 AS rangotipo, f.fechafactura AS fechadoc, f.idfactura AS iddoc, "
            "CASE WHEN upper(r.tiporegistro) = 'ALTA' THEN 0 ELSE 1 END AS trasalta, r.fecharegistro AS fechareg, "
            "r.idfacturaregistro AS idfacturaregistro, %3%5 AS nomrfc, %2%5 AS rfc, r.tiporegistro, r.formapago, "
            "date(r.fecharegistro) AS diapago, r.cantidadpagada, date(f.fechafactura) AS diafactura, f.serie, "
            "f.numfactura, f.numfaccomp, f.subtotal, f.iva, f.subtotalantret, f.retiva, f.retisr, f.totalpagar, "
            "f.saldoapagar AS saldoapagarfac, CASE WHEN NOT %4 THEN 0 WHEN %6 THEN 2 ELSE 1 END AS conpago, "
            "CASE WHEN %4 THEN CASE upper(trim(r.formapago)) %7 ELSE '' END END AS nombanco, "
            "CASE WHEN %4 THEN CASE upper(trim(r.formapago)) %8 ELSE '' END END AS numdocpago, "
            "CASE WHEN %4 THEN COALESCE(ch.tipocheque, '') END AS tipocheque "
            "FROM facturas f JOIN \"facturas registro\" r ON r.idfactura = f.idfactura "
            "LEFT JOIN proveedores p ON p.idproveedor = f.idproveedor AND f.idproveedor > 0 "
            "LEFT JOIN \"facturas arrendamiento\" ar ON ar.idfactura = f.idfactura "
            "LEFT JOIN cheques ch ON ch.idcheque = r.idcheque AND r.idcheque > 0 "
            "LEFT JOIN \"bancos cuentas\" bch ON bch.idcuentacontable = ch.idbancocuenta "
            "AND bch.idcuentacontable > 0 ")
            .arg(rangoTipo, rfcParte, nombreParte, conPago, porBytes, otraForma, bancoCheque, numeroCheque) +
        filtro;
    if (porEdoCta) {
        // The documents paid in the period, each with those payments.
        sql += QStringLiteral(
                   " AND EXISTS (SELECT 1 FROM \"facturas registro\" r2 WHERE r2.idfactura = f.idfactura "
                   "AND upper(r2.tiporegistro) <> 'ALTA' AND r2.estadoregistropago <> :cancelado AND ") +
               periodoPago +
               QStringLiteral(
                   ") AND (upper(r.tiporegistro) = 'ALTA' OR (r.fecharegistro >= :desde "
                   "AND r.fecharegistro < :hasta))");
    } else {
        sql += QStringLiteral(" AND f.fechafactura >= :desde AND f.fechafactura < :hasta");
    }
    if (!todos) sql += QStringLiteral(" AND ") + tipoRetencion + QStringLiteral(" = :tipo");
    // Each document's own row first, then its payments by date.
    sql += QStringLiteral(" ORDER BY rangotipo, nomrfc, rfc, fechadoc, iddoc, trasalta, fechareg, idfacturaregistro");
    db::Query q(ctx.conn, sql);
    q.bind(QStringLiteral("e"), ctx.int64(QStringLiteral("pIDEmpresa")))
        .bind(QStringLiteral("s"), ctx.int64(QStringLiteral("pIDSucursal")))
        .bind(QStringLiteral("tipofactura"), clientes ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"))
        .bind(QStringLiteral("cancelado"), QStringLiteral("Cancelado"))
        .bind(QStringLiteral("desde"), desde)
        .bind(QStringLiteral("hasta"), hasta);
    if (!todos) q.bind(QStringLiteral("tipo"), tipo);
    q.setFetchWhole(true);
    q.open();

    db::MemTable &t = ctx.rows();
    t.setColumns({QStringLiteral("rfc"),
                  QStringLiteral("nomrfc"),
                  QStringLiteral("tiporeporte"),
                  QStringLiteral("fecha"),
                  QStringLiteral("numdocumento"),
                  QStringLiteral("importe"),
                  QStringLiteral("iva"),
                  QStringLiteral("subtotal"),
                  QStringLiteral("retiva"),
                  QStringLiteral("retisr"),
                  QStringLiteral("total"),
                  QStringLiteral("saldoapagar"),
                  QStringLiteral("importepagado"),
                  QStringLiteral("tiporegistro"),
                  QStringLiteral("formapago"),
                  QStringLiteral("nombanco"),
                  QStringLiteral("numdocpago"),
                  QStringLiteral("tipocheque"),
                  QStringLiteral("tipochequeanticipo"),
                  QStringLiteral("fechapago")});
    // The columns by position, looked up once.
    enum {
        TipoRegistro,
        FormaPago,
        NumFacComp,
        Serie,
        NumFactura,
        Subtotal,
        Iva,
        SubtotalAntRet,
        RetIva,
        RetIsr,
        TotalPagar,
        SaldoApagarFac,
        CantidadPagada,
        Rfc,
        NomRfc,
        RangoTipo,
        DiaFactura,
        DiaPago,
        IdRegistro,
        ConPago,
        NomBanco,
        NumDocPago,
        TipoCheque,
        Columnas
    };
    const char *const nombres[Columnas] = {
        "tiporegistro",   "formapago", "numfaccomp", "serie",      "numfactura",        "subtotal",       "iva",
        "subtotalantret", "retiva",    "retisr",     "totalpagar", "saldoapagarfac",    "cantidadpagada", "rfc",
        "nomrfc",         "rangotipo", "diafactura", "diapago",    "idfacturaregistro", "conpago",        "nombanco",
        "numdocpago",     "tipocheque"};
    int col[Columnas];
    for (int c = 0; c < Columnas; ++c) col[c] = q.fieldIndex(QString::fromLatin1(nombres[c]));
    const auto valor = [&](int c) { return q.value(col[c]); };
    // A text as field text, from the server's answer where it can be read straight.
    const auto texto = [&](int c) { return q.text(col[c]); };
    const QString tipos[] = {QString(), QStringLiteral("ARRENDAMIENTO"), QStringLiteral("FLETES"),
                             QStringLiteral("GASTOS MÉDICOS"), QStringLiteral("HONORARIOS")};
    // The rows whose payment record the second statement gives: their place in the table by register row.
    QMultiHash<qint64, int> pagos;
    qint64 menor = 0, mayor = 0;
    for (; !q.eof(); q.next()) {
        const QString tipoRegistro = texto(TipoRegistro);
        const bool alta = QStringView(tipoRegistro).trimmed().compare(QLatin1String("ALTA"), Qt::CaseInsensitive) == 0;
        QString numero = texto(NumFacComp).trimmed();
        if (clientes || numero.isEmpty()) numero = texto(Serie) + texto(NumFactura);
        const auto importe = [&](int c) { return alta ? db::Field::toCurrency(valor(c)).raw() : qint64(0); };
        const QString formaPago = texto(FormaPago);
        // Without a payment record, the forms numbered by their record show 0.
        QString numDocPago = QStringLiteral(""), nomBanco = QStringLiteral(""), tipoCheque = QStringLiteral("");
        const int pago = valor(ConPago).toInt();
        if (pago == 1) {
            nomBanco = texto(NomBanco);
            numDocPago = texto(NumDocPago);
            tipoCheque = texto(TipoCheque);
        } else if (pago != 0) {
            const qint64 id = valor(IdRegistro).toLongLong();
            if (pagos.isEmpty() || id < menor) menor = id;
            if (pagos.isEmpty() || id > mayor) mayor = id;
            pagos.insert(id, t.rowCount());
        } else {
            QStringView forma(formaPago);
            while (forma.startsWith(QLatin1Char(' '))) forma = forma.mid(1);
            while (forma.endsWith(QLatin1Char(' '))) forma.chop(1);
            // A form of plain letters compares without an upper-case copy; any other letter (a dotless i
            // is an upper-case I) through the upper-case text.
            const bool ascii = std::all_of(forma.begin(), forma.end(), [](QChar c) { return c.unicode() < 0x80; });
            const QString mayusculas = ascii ? QString() : forma.toString().toUpper();
            const auto es = [&](QLatin1String nombre) {
                return ascii ? forma.compare(nombre, Qt::CaseInsensitive) == 0 : mayusculas == nombre;
            };
            if (es(QLatin1String("CHEQUE")) || es(QLatin1String("NOTA")) || es(QLatin1String("ANTICIPO")))
                numDocPago = QStringLiteral("0");
        }
        t.appendRow({texto(Rfc),
                     texto(NomRfc),
                     tipos[std::clamp(valor(RangoTipo).toInt(), 0, 4)],
                     valor(DiaFactura),
                     numero,
                     importe(Subtotal),
                     importe(Iva),
                     importe(SubtotalAntRet),
                     importe(RetIva),
                     importe(RetIsr),
                     importe(TotalPagar),
                     importe(SaldoApagarFac),
                     alta ? qint64(0) : db::Field::toCurrency(valor(CantidadPagada)).raw(),
                     tipoRegistro,
                     formaPago,
                     nomBanco,
                     numDocPago,
                     tipoCheque,
                     QStringLiteral(""),
                     alta ? QVariant() : valor(DiaPago)});
    }
    if (!pagos.isEmpty()) {
        // The bank, number and cheque types of the rows paid otherwise, in one statement over the same
        // documents.
        db::Query p(ctx.conn,
                    QStringLiteral(
                        "SELECT r.idfacturaregistro, %1 AS nombanco, %2 AS numdocpago, "
                        "COALESCE(ch.tipocheque, '') AS tipocheque, COALESCE(ach.tipocheque, '') AS tipochequeanticipo "
                        "FROM facturas f JOIN \"facturas registro\" r ON r.idfactura = f.idfactura "
                        "LEFT JOIN cheques ch ON ch.idcheque = r.idcheque AND r.idcheque > 0 "
                        "LEFT JOIN \"bancos cuentas\" bch ON bch.idcuentacontable = ch.idbancocuenta "
                        "AND bch.idcuentacontable > 0 "
                        "LEFT JOIN \"fichas deposito\" fi ON fi.idficha = r.idfichadeposito AND r.idfichadeposito > 0 "
                        "LEFT JOIN (SELECT idficha, idfactura, MIN(idfichadetalle) AS idfichadetalle "
                        "FROM \"fichas deposito detalles\" WHERE idfactura > 0 GROUP BY idficha, idfactura) fm "
                        "ON fm.idficha = fi.idficha AND fm.idfactura = r.idfactura "
                        "LEFT JOIN \"fichas deposito detalles\" fl ON fl.idfichadetalle = fm.idfichadetalle "
                        "LEFT JOIN bancos bb ON bb.idbanco = fl.idbanco "
                        "LEFT JOIN notas n ON n.idnota = r.idnota AND r.idnota > 0 "
                        "LEFT JOIN anticipos an ON an.idanticipo = r.idanticipo AND r.idanticipo > 0 "
                        "LEFT JOIN cheques ach ON ach.idcheque = an.idcheque AND an.idcheque > 0 "
                        "LEFT JOIN \"bancos cuentas\" bach ON bach.idcuentacontable = ach.idbancocuenta "
                        "AND bach.idcuentacontable > 0 ")
                            .arg(bancoPago, numeroPago) +
                        filtro + QStringLiteral(" AND ") + conPago + QStringLiteral(" AND ") + otraForma +
                        QStringLiteral(" AND r.idfacturaregistro >= :menor AND r.idfacturaregistro <= :mayor"));
        p.bind(QStringLiteral("e"), ctx.int64(QStringLiteral("pIDEmpresa")))
            .bind(QStringLiteral("s"), ctx.int64(QStringLiteral("pIDSucursal")))
            .bind(QStringLiteral("tipofactura"), clientes ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"))
            .bind(QStringLiteral("cancelado"), QStringLiteral("Cancelado"))
            .bind(QStringLiteral("menor"), menor)
            .bind(QStringLiteral("mayor"), mayor);
        p.setFetchWhole(true);
        auto &filas = t.rows();
        const int nb = t.columnIndex(QStringLiteral("nombanco")), nd = t.columnIndex(QStringLiteral("numdocpago")),
                  tc = t.columnIndex(QStringLiteral("tipocheque")),
                  ta = t.columnIndex(QStringLiteral("tipochequeanticipo"));
        const auto textoPago = [&](int c) { return p.text(c); };
        for (p.open(); !p.eof(); p.next()) {
            const qint64 id = p.value(0).toLongLong();
            for (auto fila = pagos.constFind(id); fila != pagos.constEnd() && fila.key() == id; ++fila) {
                auto &v = filas[size_t(*fila)];
                v[size_t(nb)] = textoPago(1);
                v[size_t(nd)] = textoPago(2);
                v[size_t(tc)] = textoPago(3);
                v[size_t(ta)] = textoPago(4);
            }
        }
    }
    t.first();
    return 1;
}

std::vector<db::ProcParam> parametrosRelacion() {
    return {{"pIDEmpresa", K::Int64},  {"pIDSucursal", K::Int64}, {"pMesIni", K::Int64},
            {"pMesFin", K::Int64},     {"pEjercicio", K::Int64},  {"pFecha", K::DateTime},
            {"pTipoReporte", K::Text}, {"pTipoPeriodo", K::Text}, {"pPorEdoCta", K::Boolean}};
}

}  // namespace

void registraRetencionesRelacion() {
    auto &registro = db::ProcedureRegistry::instance();
    registro.add(QStringLiteral("stpGenRepRetencionesCte;1"), parametrosRelacion(),
                 [](db::ProcContext &ctx) { return relacionRetenciones(ctx, true); });
    registro.add(QStringLiteral("stpGenRepRetencionesProv;1"), parametrosRelacion(),
                 [](db::ProcContext &ctx) { return relacionRetenciones(ctx, false); });
}

}  // namespace qv::procedures
