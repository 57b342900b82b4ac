#include "accounting/supervision/PolizasCheques.h"

#include "accounting/reportes/MarcoReporte.h"
#include "accounting/supervision/PolizaRejilla.h"
#include "platform/db/Query.h"
#include "platform/report/DataConnection.h"
#include "platform/sheet/ModeloRejilla.h"

#include <QDate>

QStringList PolizasCheques::TiposEdoCta() {
    return {QStringLiteral("COM."), QStringLiteral("IDE"),  QStringLiteral("ISR BANCARIO"),
            QStringLiteral("CHDC"), QStringLiteral("CHDP"), QStringLiteral("TRAS INTERB SAL")};
}

namespace {

// Each movement joined to its payment by the reference the posting gives
// it (the payment as reference document), read from the ledger table so its
// index on the reference answers; the accounts and the major account come
// from the chart as the ledger view gives them.  The payments listed are of
// one kind and one month, so they are ordered by number alone.
const char *const kMovimientos =
    "SELECT conta.idcontabilidad, conta.tipomovimiento, c.esctamayor, "
    "CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable ELSE c.idctamayor END AS idctamayor, "
    "CASE WHEN c.esctamayor = 1 THEN c.posicion ELSE COALESCE(m.posicion, 0) END AS posicionctamayor, "
    "CASE WHEN c.esctamayor = 1 THEN c.numcuentacontable ELSE COALESCE(m.numcuentacontable, '') END AS numctamayor, "
    "CASE WHEN c.esctamayor = 1 THEN c.nomcuentacontable ELSE COALESCE(m.nomcuentacontable, '') END AS nomctamayor, "
    "c.idcuentacontable, c.nivelcuenta, c.posicion, c.numcuentacontable, c.nomcuentacontable, conta.importe, "
    "conta.iddocumentoref AS idcheque, ch.tipocheque, "
    "COALESCE(t.numtarjeta, 0) AS numtarjeta, ch.numcheque, ch.mes, ch.fecha%2 "
    "FROM cheques ch "
    "JOIN contabilidad conta ON conta.iddocumentoref = ch.idcheque AND conta.documentoref = 'CH' "
    "JOIN \"catalogo cuentas contables\" c ON c.idcuentacontable = conta.idcuentacontable "
    "LEFT JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0 "
    "LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta "
    "WHERE ch.idempresa = :e AND %1 "
    "ORDER BY ch.numcheque, numtarjeta, conta.iddocumentoref, conta.tipomovimiento DESC, "
    "posicionctamayor, c.nivelcuenta, c.posicion, conta.idcontabilidad";

}  // namespace

std::unique_ptr<qv::db::Query> PolizasCheques::abre(qv::db::Connection &cnn, bool resumenEdoCta) const {
    const bool edoCta = resumenEdoCta && TipoCheque == QLatin1String("EDO CTA");
    // The printout also reads the payment's own data.
    const QString impresion =
        resumenEdoCta ? QString() : QStringLiteral(", ch.beneficiario, ch.concepto, ch.totalcheque");
    QString sql;
    if (edoCta) {
        sql = QStringLiteral(
            "SELECT conta.tipomovimiento, conta.esctamayor, conta.idctamayor, conta.posicionctamayor, "
            "conta.numctamayor, conta.nomctamayor, conta.idcuentacontable, conta.nivelcuenta, conta.posicion, "
            "conta.numcuentacontable, conta.nomcuentacontable, SUM(conta.importe) AS importe, 1 AS idcheque, "
            "'EDO CTA' AS tipocheque "
            "FROM vista_contabilidad conta "
            "WHERE conta.documentoref = 'CH' AND conta.iddocumentoref IN (SELECT edocta.idcheque "
            "FROM vista_estados_cuenta_detalles edocta WHERE edocta.idbancocuenta = :b AND edocta.idempresa = :e "
            "AND edocta.idsucursal = :s AND edocta.ejercicio = :y AND edocta.mes = :m "
            "AND edocta.tipomovimientofijo IN (:t0, :t1, :t2, :t3, :t4, :t5)) "
            "GROUP BY conta.tipomovimiento, conta.esctamayor, conta.idctamayor, conta.posicionctamayor, "
            "conta.numctamayor, conta.nomctamayor, conta.idcuentacontable, conta.nivelcuenta, conta.posicion, "
            "conta.numcuentacontable, conta.nomcuentacontable "
            "ORDER BY conta.tipomovimiento DESC, conta.posicionctamayor, conta.nivelcuenta, conta.posicion");
    } else if (Individual) {
        QStringList marcas;
        for (int i = 0; i < Marcados.size(); ++i) marcas << QStringLiteral(":i%1").arg(i);
        // Nothing marked selects nothing.
        sql = QString::fromLatin1(kMovimientos)
                  .arg(marcas.isEmpty() ? QStringLiteral("1 = 0")
                                        : QStringLiteral("ch.idcheque IN (%1)").arg(marcas.join(QStringLiteral(", "))),
                       impresion);
    } else {
        sql = QString::fromLatin1(kMovimientos)
                  .arg(QStringLiteral("ch.idbancocuenta = :b AND ch.ejercicio = :y AND ch.mes = :m "
                                      "AND ch.tipocheque = :tc"),
                       impresion);
    }
    auto consulta = std::make_unique<qv::db::Query>(cnn, sql);
    qv::db::Query &q = *consulta;
    q.bind(QStringLiteral("e"), IDEmpresa);
    if (edoCta) {
        q.bind(QStringLiteral("s"), IDSucursal);
        const QStringList tipos = TiposEdoCta();
        for (int i = 0; i < tipos.size(); ++i) q.bind(QStringLiteral("t%1").arg(i), tipos[i]);
    }
    if (Individual && !edoCta) {
        for (int i = 0; i < Marcados.size(); ++i) q.bind(QStringLiteral("i%1").arg(i), Marcados[i]);
    } else {
        q.bind(QStringLiteral("b"), IDBancoCuenta);
        q.bind(QStringLiteral("y"), Ejercicio);
        q.bind(QStringLiteral("m"), Mes);
        if (!edoCta) q.bind(QStringLiteral("tc"), TipoCheque);
    }
    q.open();
    return consulta;
}

QString PolizasCheques::Documento(const QString &tipo, const QString &numero, int mes, const QString &tarjeta) {
    if (tipo == QLatin1String("Cheque")) return QStringLiteral("CH ") + numero;
    if (tipo == QLatin1String("Transferencia")) return QStringLiteral("Tran %1 - %2").arg(mes).arg(numero);
    if (tipo == QString::fromUtf8("Tarjeta de Débito")) return QStringLiteral("T.D. %1 - %2").arg(tarjeta, numero);
    return QString();
}

void PolizasCheques::Llena(qv::db::Connection &cnn, ModeloRejilla &m) const {
    const bool edoCta = TipoCheque == QLatin1String("EDO CTA");
    const std::unique_ptr<qv::db::Query> consulta = abre(cnn, true);
    qv::db::Query &q = *consulta;
    m.inicia();
    PolizaRejilla p(m, PolizaRejilla::Movimientos);
    p.Limpia();
    qint64 anterior = 0;
    for (; !q.eof(); q.next()) {
        const qint64 id = q.field(QStringLiteral("idcheque")).asInt64();
        if (id != anterior) {
            if (anterior > 0) p.SumasIguales();
            p.NuevoBloque();
            m.agregaFila();
            const int f = m.agregaFila();
            m.ponNegrita(f);
            if (edoCta) {
                m.ponCelda(PolizaRejilla::NOMBRE, f, q.field(QStringLiteral("tipocheque")).asString());
                m.ponCelda(PolizaRejilla::CARGOS, f, NombreMes + QLatin1Char(' ') + QString::number(Ejercicio));
            } else {
                m.ponCelda(PolizaRejilla::NOMBRE, f,
                           q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
                const QString numero = Documento(
                    q.field(QStringLiteral("tipocheque")).asString(), q.field(QStringLiteral("numcheque")).asString(),
                    q.field(QStringLiteral("mes")).asInteger(), q.field(QStringLiteral("numtarjeta")).asString());
                m.ponCelda(PolizaRejilla::CARGOS, f, numero);
            }
            anterior = id;
        }
        p.Movimiento(q);
    }
    // With no rows a lone "SUMAS IGUALES" of zeros.
    p.SumasIguales();
    m.termina();
}

void PolizasCheques::LlenaUna(qv::db::Connection &cnn, int idEmpresa, qint64 idCheque, ModeloRejilla &m) {
    m.inicia();
    m.recorta(3);
    if (idCheque > 0) {
        qv::db::Query q(cnn, QStringLiteral("SELECT tipomovimiento, esctamayor, idctamayor, numctamayor, nomctamayor, "
                                            "posicion, nomcuentacontable, importe FROM vista_contabilidad "
                                            "WHERE idempresa = :e AND iddocumentoref = :id AND documentoref = 'CH' "
                                            "ORDER BY esfluctuacion, tipomovimiento DESC, posicionctamayor, "
                                            "nivelcuenta, posicion, idcontabilidad"));
        q.bind(QStringLiteral("e"), idEmpresa);
        q.bind(QStringLiteral("id"), idCheque);
        q.open();
        PolizaRejilla p(m, PolizaRejilla::Movimientos);
        p.Limpia();
        for (; !q.eof(); q.next()) p.Movimiento(q, true);
        p.SumasIguales();
    }
    m.termina();
}

void PolizasCheques::Impresion(qv::db::Connection &cnn, qv::report::TableConnection &filas) const {
    using qv::report::Column;
    using qv::report::DataType;
    filas.clear();
    filas.setColumns({{QStringLiteral("idcheque"), DataType::Integer},
                      {QStringLiteral("fecha")},
                      {QStringLiteral("documento")},
                      {QStringLiteral("beneficiario")},
                      {QStringLiteral("concepto")},
                      {QStringLiteral("totalcheque"), DataType::Currency},
                      {QStringLiteral("cta")},
                      {QStringLiteral("sub")},
                      {QStringLiteral("nombre")},
                      {QStringLiteral("cargo"), DataType::Currency},
                      {QStringLiteral("abono"), DataType::Currency},
                      {QStringLiteral("negrita")},
                      {QStringLiteral("sumacargos"), DataType::Currency},
                      {QStringLiteral("sumaabonos"), DataType::Currency}});
    // Nothing marked prints nothing (no query at all).
    if (Individual && Marcados.isEmpty()) return;
    const std::unique_ptr<qv::db::Query> consulta = abre(cnn, false);
    qv::db::Query &q = *consulta;
    // Each movement is placed by the same layout as on screen, on a scratch
    // grid whose new rows become the printed rows of the payment.
    ModeloRejilla m(PolizaRejilla::Columnas(PolizaRejilla::Movimientos));
    PolizaRejilla p(m, PolizaRejilla::Movimientos);
    QList<QStringList> bloque;
    const auto cierra = [&] {
        for (QStringList &r : bloque) {
            r << MarcoReporte::Importe(p.Cargos()) << MarcoReporte::Importe(p.Abonos());
            filas.addRow(r);
        }
        bloque.clear();
    };
    qint64 anterior = 0;
    QStringList pago;
    for (; !q.eof(); q.next()) {
        const qint64 id = q.field(QStringLiteral("idcheque")).asInt64();
        if (id != anterior) {
            cierra();
            p.NuevoBloque();
            anterior = id;
            pago = {QString::number(id), q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                    Documento(q.field(QStringLiteral("tipocheque")).asString(),
                              q.field(QStringLiteral("numcheque")).asString(), q.field(QStringLiteral("mes")).asInteger(),
                              q.field(QStringLiteral("numtarjeta")).asString()),
                    q.field(QStringLiteral("beneficiario")).asString(), q.field(QStringLiteral("concepto")).asString(),
                    MarcoReporte::Importe(q.field(QStringLiteral("totalcheque")).asInt64())};
        }
        const int antes = m.rowCount();
        p.Movimiento(q);
        for (int f = antes; f < m.rowCount(); ++f) {
            QStringList r = pago;
            for (int c = 0; c < m.columnCount(); ++c) r << m.celda(c, f);
            r << (m.esNegrita(f) ? QStringLiteral("1") : QString());
            bloque << r;
        }
    }
    cierra();
}
