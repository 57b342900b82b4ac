// The statement of a bank account as the books hold it: the ledger lines of
// its subaccount with the payment or voucher each one belongs to.
#include "database/procedures/TesoreriaComun.h"

#include <QDate>
#include <map>

namespace qv::procedures {
namespace tesoreria {
namespace {

using K = db::ParamKind;

const QStringList kColumnasEdoCtaLibros = {QStringLiteral("idbancocuenta"), QStringLiteral("nomcuentacontable"),
                                           QStringLiteral("fecha"),         QStringLiteral("referencia"),
                                           QStringLiteral("nomcliente"),    QStringLiteral("depositos"),
                                           QStringLiteral("pagos")};

// @choice one row per ledger line of the bank subaccount (cargo a deposit,
// abono a payment), in account, date and movement order; a payment's line
// shows its number (the complementary one when given) and beneficiary, a
// voucher's its number and the line's description, any other line its own
// reference (else the entry's type and number) and description.
// @choice "Por Periodo" reads months pMesInicial to pMesFinal of pEjercicio
// and opens each account with a row "SALDO ANTERIOR" dated the first day,
// the net of every earlier line as a deposit (or as a payment when below
// 0), when the account has earlier lines; "A la Fecha" reads every line up
// to the end of the day pFecha, without an opening row.  Any other search
// kind, a month outside 1 to 12 or a final month below the initial one gives
// no rows.
// @choice pVarios lists every bank account of the database (pIDBancoCuenta
// is then ignored); without it an account id of 0 or below gives no rows.
// The account id alone selects the lines: a subaccount belongs to one company.
int repComprasEdoCta(db::ProcContext &ctx) {
    db::MemTable &t = ctx.rows();
    t.setColumns(kColumnasEdoCtaLibros);
    const QString tipo = ctx.text(QStringLiteral("pTipoBusqueda")).trimmed();
    const bool varios = ctx.boolean(QStringLiteral("pVarios"));
    const qint64 cuenta = ctx.int64(QStringLiteral("pIDBancoCuenta"));
    QDateTime desde, hasta;
    if (tipo == QLatin1String("Por Periodo")) {
        const int ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
        const int mesIni = ctx.integer(QStringLiteral("pMesInicial")),
                  mesFin = ctx.integer(QStringLiteral("pMesFinal"));
        if (ejercicio < 1 || mesIni < 1 || mesFin > 12 || mesFin < mesIni) return 1;
        desde = QDateTime(QDate(ejercicio, mesIni, 1), QTime(0, 0));
        hasta = desde.addMonths(mesFin - mesIni + 1);
    } else if (tipo == QLatin1String("A la Fecha")) {
        const QDate dia = ctx.date(QStringLiteral("pFecha"));
        if (!dia.isValid()) return 1;
        hasta = QDateTime(dia.addDays(1), QTime(0, 0));
    } else {
        return 1;
    }
    if (!varios && cuenta <= 0) return 1;
    const QString cuentas = varios ? QStringLiteral(
                                         "IN (SELECT idcuentacontable FROM \"bancos cuentas\" "
                                         "WHERE idcuentacontable > 0)")
                                   : QStringLiteral("= :c");
    const auto liga = [&](db::Query &q) {
        if (!varios) q.bind(QStringLiteral("c"), cuenta);
    };

    // The opening balance of each account: one grouped read before the lines.
    std::map<qint64, qint64> anteriores;
    if (desde.isValid()) {
        db::Query q(ctx.conn, QStringLiteral("SELECT idcuentacontable, SUM(CASE WHEN tipomovimiento = 'Cargo' THEN "
                                             "importe ELSE -importe END) AS neto FROM contabilidad "
                                             "WHERE idcuentacontable %1 AND fecha < :i GROUP BY idcuentacontable")
                                  .arg(cuentas));
        liga(q);
        q.bind(QStringLiteral("i"), desde);
        for (q.open(); !q.eof(); q.next())
            anteriores[q.field(QStringLiteral("idcuentacontable")).asInt64()] =
                q.field(QStringLiteral("neto")).asCurrency().raw();
    }
    db::Query q(
        ctx.conn,
        QStringLiteral(
            "SELECT c.idcuentacontable, cc.nomcuentacontable, c.fecha, c.tipomovimiento, c.importe, "
            "CASE WHEN ch.idcheque IS NOT NULL THEN CASE WHEN TRIM(ch.numchequecomp) <> '' THEN TRIM(ch.numchequecomp) "
            "ELSE CAST(ch.numcheque AS TEXT) END "
            "WHEN f.idficha IS NOT NULL THEN CASE WHEN TRIM(f.numfichacomp) <> '' THEN TRIM(f.numfichacomp) "
            "ELSE 'DEP ' || CAST(f.numficha AS TEXT) END "
            "WHEN TRIM(c.referencia) <> '' THEN TRIM(c.referencia) "
            "ELSE TRIM(c.tipopoliza) || ' ' || CAST(c.numpoliza AS TEXT) END AS referencia, "
            "CASE WHEN ch.idcheque IS NOT NULL THEN ch.beneficiario ELSE c.descripcion END AS nomcliente "
            "FROM contabilidad c "
            "JOIN \"catalogo cuentas contables\" cc ON cc.idcuentacontable = c.idcuentacontable "
            "LEFT JOIN cheques ch ON ch.idcheque = CASE WHEN c.documentoref = 'CH' THEN c.iddocumentoref "
            "WHEN c.documento = 'CH' THEN c.iddocumento ELSE 0 END "
            "LEFT JOIN \"fichas deposito\" f ON f.idficha = CASE WHEN c.documentoref = 'Ficha' THEN c.iddocumentoref "
            "WHEN c.documento = 'Ficha' THEN c.iddocumento ELSE 0 END "
            "WHERE c.idcuentacontable %1 AND c.fecha < :f %2 "
            "ORDER BY c.idcuentacontable, c.fecha, c.nummovimiento, c.idcontabilidad")
            .arg(cuentas, desde.isValid() ? QStringLiteral("AND c.fecha >= :i") : QString()));
    liga(q);
    q.bind(QStringLiteral("f"), hasta);
    if (desde.isValid()) q.bind(QStringLiteral("i"), desde);
    q.open();
    const auto col = [&q](const char *n) { return q.fieldIndex(QString::fromLatin1(n)); };
    const int iCta = col("idcuentacontable"), iNom = col("nomcuentacontable"), iFecha = col("fecha"),
              iTipo = col("tipomovimiento"), iImp = col("importe"), iRef = col("referencia"), iCli = col("nomcliente");
    const auto campo = [&q](int i) { return db::Field(QString(), q.value(i)); };
    qint64 anterior = 0;
    for (; !q.eof(); q.next()) {
        const qint64 id = campo(iCta).asInt64();
        const QString nombre = campo(iNom).asString();
        if (id != anterior) {
            anterior = id;
            const auto a = anteriores.find(id);
            if (a != anteriores.end())
                t.appendRow({id, nombre, desde, QStringLiteral("SALDO ANTERIOR"), QString(),
                             std::max<qint64>(a->second, 0), std::max<qint64>(-a->second, 0)});
        }
        const qint64 importe = campo(iImp).asCurrency().raw();
        const bool cargo = campo(iTipo).asString() == QLatin1String("Cargo");
        t.appendRow({id, nombre, q.value(iFecha), campo(iRef).asString(), campo(iCli).asString(),
                     cargo ? importe : qint64(0), cargo ? qint64(0) : importe});
    }
    t.first();
    return 1;
}

}  // namespace

void registraTesoreriaEdoCtaLibros() {
    db::ProcedureRegistry::instance().add(QStringLiteral("stpRepComprasEdoCta;1"),
                                          {{"pTipoBusqueda", K::Text},
                                           {"pVarios", K::Boolean},
                                           {"pIDBancoCuenta", K::Int64},
                                           {"pEjercicio", K::Int64},
                                           {"pMesInicial", K::Int64},
                                           {"pMesFinal", K::Int64},
                                           {"pFecha", K::DateTime}},
                                          repComprasEdoCta);
}

}  // namespace tesoreria
}  // namespace qv::procedures
