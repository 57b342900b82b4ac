#include "accounting/supervision/PolizasCheques.h"

#include "accounting/supervision/PolizaRejilla.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"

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
    "COALESCE(t.numtarjeta, 0) AS numtarjeta, ch.numcheque, ch.mes, ch.fecha "
    "FROM cheques ch "
    "JOIN contabilidad conta ON conta.iddocumentoref = ch.idcheque AND conta.documentoref = 'CH' "
    "JOIN \"catalogo cuentas contables\" c ON c.idcuentacontable = conta.idcuentacontable "
    "LEFT JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0 "
    "LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta "
    "WHERE ch.idempresa = :e AND %1 "
    "ORDER BY ch.numcheque, numtarjeta, conta.iddocumentoref, conta.tipomovimiento DESC, "
    "posicionctamayor, c.nivelcuenta, c.posicion, conta.idcontabilidad";

}  // namespace

void PolizasCheques::Llena(qv::db::Connection &cnn, ModeloRejilla &m) const {
    const bool edoCta = TipoCheque == QLatin1String("EDO CTA");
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
                                        : QStringLiteral("ch.idcheque IN (%1)").arg(marcas.join(QStringLiteral(", "))));
    } else {
        sql = QString::fromLatin1(kMovimientos)
                  .arg(QStringLiteral("ch.idbancocuenta = :b AND ch.ejercicio = :y AND ch.mes = :m "
                                      "AND ch.tipocheque = :tc"));
    }
    qv::db::Query q(cnn, sql);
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
                const QString tipo = q.field(QStringLiteral("tipocheque")).asString();
                const QString num = q.field(QStringLiteral("numcheque")).asString();
                QString numero;
                if (tipo == QLatin1String("Cheque"))
                    numero = QStringLiteral("CH ") + num;
                else if (tipo == QLatin1String("Transferencia"))
                    numero = QStringLiteral("Tran %1 - %2").arg(q.field(QStringLiteral("mes")).asInteger()).arg(num);
                else if (tipo == QString::fromUtf8("Tarjeta de Débito"))
                    numero = QStringLiteral("T.D. %1 - %2").arg(q.field(QStringLiteral("numtarjeta")).asString(), num);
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
