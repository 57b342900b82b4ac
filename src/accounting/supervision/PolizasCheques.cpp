#include "accounting/supervision/PolizasCheques.h"

#include "accounting/reportes/MarcoReporte.h"
#include "accounting/supervision/PolizaRejilla.h"
#include "platform/db/Query.h"
#include "platform/report/DataConnection.h"
#include "platform/sheet/ModeloRejilla.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <vector>

QStringList PolizasCheques::TiposEdoCta() {
    return {QStringLiteral("COM."), QStringLiteral("IDE"),  QStringLiteral("ISR BANCARIO"),
            QStringLiteral("CHDC"), QStringLiteral("CHDP"), QStringLiteral("TRAS INTERB SAL")};
}

namespace {

// An account as the entries show it: its major account, its place and its
// names.
struct CuentaCheque {
    bool enMayor = false;
    qint64 idMayor = 0, posicionMayor = 0, nivel = 0, posicion = 0;
    QString numMayor, nomMayor, posicionTexto, nombre;
};

struct MovCheque {
    qint64 idcuenta = 0, importe = 0;
    QString tipo;
    const CuentaCheque *cuenta = nullptr;
};

struct PagoCheque {
    qint64 id = 0;
    QString fecha, documento, beneficiario, concepto;
    qint64 total = 0;
    std::vector<MovCheque> movimientos;
};

// The movements of the payments of a kind and month (or of the marked
// ones), each joined to its payment by the reference the posting gives it
// (the payment as reference document) and read from the ledger table so its
// index on the reference answers; the payments in number order.  The
// accounts are read apart afterwards, once each, instead of joining the
// chart twice to every movement.  The date comes as its stored text, cut
// into day, month and year here: read as a date and time it would cost a
// time-zone conversion per payment.  A month of one kind knows the kind and
// the month of every payment, so it reads neither; only debit-card payments
// need their card.
const char *const kPagosCheque =
    "SELECT ch.idcheque, ch.numcheque, CAST(ch.fecha AS TEXT) AS fecha, "
    "conta.tipomovimiento, conta.idcuentacontable, conta.importe%2 "
    "FROM cheques ch JOIN contabilidad conta ON conta.iddocumentoref = ch.idcheque AND conta.documentoref = 'CH' "
    "%3WHERE ch.idempresa = :e AND %1 ORDER BY ch.numcheque, %4ch.idcheque, conta.idcontabilidad";

// Runs `sql` (its "%1" the list of ids, each bound) over `ids` in groups
// small enough for one statement, giving every row to `fila`.
void porGruposCheque(qv::db::Connection &cnn, const char *sql, const QList<qint64> &ids,
                     const std::function<void(const qv::db::Query &)> &fila) {
    constexpr int kPorConsulta = 250;
    for (int desde = 0; desde < ids.size(); desde += kPorConsulta) {
        const int n = int(std::min<qsizetype>(kPorConsulta, ids.size() - desde));
        QString marcas;
        for (int i = 0; i < n; ++i) marcas += (i ? QStringLiteral(", :g") : QStringLiteral(":g")) + QString::number(i);
        qv::db::Query q(cnn, QString::fromLatin1(sql).arg(marcas));
        for (int i = 0; i < n; ++i) q.bindAt(i, QVariant::fromValue(ids[desde + i]));
        q.setFetchWhole(true);
        for (q.open(); !q.eof(); q.next()) fila(q);
    }
}

// The accounts of a list of ids with their major accounts, as the ledger
// view gives them.
void leeCuentasCheque(qv::db::Connection &cnn, const QList<qint64> &ids, QHash<qint64, CuentaCheque> &cuentas) {
    porGruposCheque(
        cnn,
        "SELECT c.idcuentacontable, c.esctamayor, c.nivelcuenta, c.posicion, c.nomcuentacontable, "
        "CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable ELSE c.idctamayor END AS idctamayor, "
        "CASE WHEN c.esctamayor = 1 THEN c.posicion ELSE COALESCE(m.posicion, 0) END AS posicionctamayor, "
        "CASE WHEN c.esctamayor = 1 THEN c.numcuentacontable ELSE COALESCE(m.numcuentacontable, '') END "
        "AS numctamayor, "
        "CASE WHEN c.esctamayor = 1 THEN c.nomcuentacontable ELSE COALESCE(m.nomcuentacontable, '') END "
        "AS nomctamayor "
        "FROM \"catalogo cuentas contables\" c "
        "LEFT JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0 "
        "WHERE c.idcuentacontable IN (%1)",
        ids, [&cuentas](const qv::db::Query &q) {
            CuentaCheque c;
            c.enMayor = q.field(QStringLiteral("esctamayor")).asBoolean();
            c.idMayor = q.field(QStringLiteral("idctamayor")).asInt64();
            c.posicionMayor = q.field(QStringLiteral("posicionctamayor")).asInt64();
            c.nivel = q.field(QStringLiteral("nivelcuenta")).asInt64();
            c.posicion = q.field(QStringLiteral("posicion")).asInt64();
            c.posicionTexto = q.field(QStringLiteral("posicion")).asString();
            c.numMayor = q.field(QStringLiteral("numctamayor")).asString();
            c.nomMayor = q.field(QStringLiteral("nomctamayor")).asString();
            c.nombre = q.field(QStringLiteral("nomcuentacontable")).asString();
            cuentas.insert(q.field(QStringLiteral("idcuentacontable")).asInt64(), c);
        });
}

// "dd/mm/yyyy" of a payment's date: a date stored as text is cut, not
// parsed (a month holds thousands of payments).
QString fechaCheque(const qv::db::Field &f) {
    const QVariant &v = f.value();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        if (t.size() >= 10 && t[4] == u'-' && t[7] == u'-') return t.mid(8, 2) + u'/' + t.mid(5, 2) + u'/' + t.left(4);
    }
    return f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The payments of the month (or the marked ones) in order, each with its
// movements ordered as the entry shows them: cargos first, then by major
// account, level and place.  `impresion` also reads the payment's
// beneficiary, concept and total.
std::vector<PagoCheque> leePagosCheque(qv::db::Connection &cnn, const PolizasCheques &p, bool impresion,
                                       QHash<qint64, CuentaCheque> &cuentas) {
    std::vector<PagoCheque> pagos;
    if (p.Individual && p.Marcados.isEmpty()) return pagos;  // nothing marked selects nothing
    QString donde;
    const bool esCheque = p.TipoCheque == QLatin1String("Cheque");
    if (p.Individual) {
        QStringList marcas;
        for (int i = 0; i < p.Marcados.size(); ++i) marcas << QStringLiteral(":i%1").arg(i);
        donde = QStringLiteral("ch.idcheque IN (%1)").arg(marcas.join(QStringLiteral(", ")));
    } else {
        // The kind "Cheque" goes as the literal the payments' partial indexes
        // name: compared with a bound value, SQLite plans the statement again
        // at every run to see whether those indexes apply.
        donde = QStringLiteral("ch.idbancocuenta = :b AND ch.ejercicio = :y AND ch.mes = :m AND ch.tipocheque = ") +
                (esCheque ? QStringLiteral("'Cheque'") : QStringLiteral(":tc"));
    }
    // The kind and month of each payment when the marked ones may differ;
    // the card when a payment may be a debit-card one.
    const bool porPago = p.Individual;
    const bool conTarjeta = p.Individual || p.TipoCheque == QString::fromUtf8("Tarjeta de Débito");
    QString columnas;
    if (porPago) columnas += QStringLiteral(", ch.tipocheque, ch.mes");
    if (conTarjeta) columnas += QStringLiteral(", COALESCE(t.numtarjeta, 0) AS numtarjeta");
    if (impresion) columnas += QStringLiteral(", ch.beneficiario, ch.concepto, ch.totalcheque");
    qv::db::Query q(
        cnn, QString::fromLatin1(kPagosCheque)
                 .arg(donde, columnas,
                      conTarjeta ? QStringLiteral("LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta ") : QString(),
                      conTarjeta ? QStringLiteral("numtarjeta, ") : QString()));
    q.bind(QStringLiteral("e"), p.IDEmpresa);
    if (p.Individual) {
        for (int i = 0; i < p.Marcados.size(); ++i) q.bind(QStringLiteral("i%1").arg(i), p.Marcados[i]);
    } else {
        q.bind(QStringLiteral("b"), p.IDBancoCuenta);
        q.bind(QStringLiteral("y"), p.Ejercicio);
        q.bind(QStringLiteral("m"), p.Mes);
        if (!esCheque) q.bind(QStringLiteral("tc"), p.TipoCheque);
    }
    q.setFetchWhole(true);
    q.open();
    const int cCheque = q.fieldIndex(QStringLiteral("idcheque")),
              cTipo = q.fieldIndex(QStringLiteral("tipomovimiento")),
              cCuenta = q.fieldIndex(QStringLiteral("idcuentacontable")),
              cImporte = q.fieldIndex(QStringLiteral("importe"));
    const QString cargo = QStringLiteral("Cargo"), abono = QStringLiteral("Abono");
    QSet<qint64> vistas;
    QList<qint64> porLeer;
    for (; !q.eof(); q.next()) {
        const qint64 id = q.value(cCheque).toLongLong();
        // The payment's own data, read at its first movement.
        if (pagos.empty() || pagos.back().id != id) {
            PagoCheque pago;
            pago.id = id;
            pago.fecha = fechaCheque(q.field(QStringLiteral("fecha")));
            pago.documento =
                PolizasCheques::Documento(porPago ? q.field(QStringLiteral("tipocheque")).asString() : p.TipoCheque,
                                          q.field(QStringLiteral("numcheque")).asString(),
                                          porPago ? q.field(QStringLiteral("mes")).asInteger() : p.Mes,
                                          conTarjeta ? q.field(QStringLiteral("numtarjeta")).asString() : QString());
            if (impresion) {
                pago.beneficiario = q.field(QStringLiteral("beneficiario")).asString();
                pago.concepto = q.field(QStringLiteral("concepto")).asString();
                pago.total = q.field(QStringLiteral("totalcheque")).asInt64();
            }
            pagos.push_back(std::move(pago));
        }
        MovCheque mov;
        mov.idcuenta = q.value(cCuenta).toLongLong();
        mov.importe = q.value(cImporte).toLongLong();
        // The two sides share one text each.
        mov.tipo = q.value(cTipo).toString();
        if (mov.tipo == cargo)
            mov.tipo = cargo;
        else if (mov.tipo == abono)
            mov.tipo = abono;
        if (!vistas.contains(mov.idcuenta)) {
            vistas.insert(mov.idcuenta);
            porLeer << mov.idcuenta;
        }
        pagos.back().movimientos.push_back(std::move(mov));
    }
    q.close();
    leeCuentasCheque(cnn, porLeer, cuentas);
    for (PagoCheque &pago : pagos) {
        auto &movs = pago.movimientos;
        // A movement of an account the chart does not have is not shown.
        for (MovCheque &m : movs) {
            const auto it = cuentas.constFind(m.idcuenta);
            m.cuenta = it == cuentas.cend() ? nullptr : &*it;
        }
        movs.erase(std::remove_if(movs.begin(), movs.end(), [](const MovCheque &m) { return !m.cuenta; }), movs.end());
        // Cargos first, then by major account, level and place; movements
        // alike keep the order they were posted in.
        std::stable_sort(movs.begin(), movs.end(), [](const MovCheque &a, const MovCheque &b) {
            if (a.tipo != b.tipo) return a.tipo > b.tipo;
            const CuentaCheque &x = *a.cuenta, &y = *b.cuenta;
            if (x.posicionMayor != y.posicionMayor) return x.posicionMayor < y.posicionMayor;
            if (x.nivel != y.nivel) return x.nivel < y.nivel;
            return x.posicion < y.posicion;
        });
    }
    // A payment without movements is not shown.
    pagos.erase(std::remove_if(pagos.begin(), pagos.end(), [](const PagoCheque &g) { return g.movimientos.empty(); }),
                pagos.end());
    return pagos;
}

PolizaRejilla::Mov movCheque(const MovCheque &m) {
    const CuentaCheque &c = *m.cuenta;
    PolizaRejilla::Mov r;
    r.tipo = m.tipo;
    r.enMayor = c.enMayor;
    r.idMayor = c.idMayor;
    r.numMayor = c.numMayor;
    r.nomMayor = c.nomMayor;
    r.posicion = c.posicionTexto;
    r.nombre = c.nombre;
    r.importe = m.importe;
    return r;
}

}  // namespace

QString PolizasCheques::Documento(const QString &tipo, const QString &numero, int mes, const QString &tarjeta) {
    if (tipo == QLatin1String("Cheque")) return QStringLiteral("CH ") + numero;
    if (tipo == QLatin1String("Transferencia")) return QStringLiteral("Tran %1 - %2").arg(mes).arg(numero);
    if (tipo == QString::fromUtf8("Tarjeta de Débito")) return QStringLiteral("T.D. %1 - %2").arg(tarjeta, numero);
    return QString();
}

void PolizasCheques::Llena(qv::db::Connection &cnn, ModeloRejilla &m) const {
    m.inicia();
    PolizaRejilla p(m, PolizaRejilla::Movimientos);
    p.Limpia();
    const auto encabezado = [&m](const QString &nombre, const QString &numero) {
        m.agregaFila();
        const int f = m.agregaFila();
        m.ponNegrita(f);
        m.ponCelda(PolizaRejilla::NOMBRE, f, nombre);
        m.ponCelda(PolizaRejilla::CARGOS, f, numero);
    };
    if (TipoCheque == QLatin1String("EDO CTA")) {
        // The month's bank charges of the statement as one entry.
        qv::db::Query q(
            cnn, QStringLiteral(
                     "SELECT conta.tipomovimiento, conta.esctamayor, conta.idctamayor, conta.posicionctamayor, "
                     "conta.numctamayor, conta.nomctamayor, conta.idcuentacontable, conta.nivelcuenta, conta.posicion, "
                     "conta.numcuentacontable, conta.nomcuentacontable, SUM(conta.importe) AS importe "
                     "FROM vista_contabilidad conta "
                     "WHERE conta.documentoref = 'CH' AND conta.iddocumentoref IN (SELECT edocta.idcheque "
                     "FROM vista_estados_cuenta_detalles edocta WHERE edocta.idbancocuenta = :b "
                     "AND edocta.idempresa = :e AND edocta.idsucursal = :s AND edocta.ejercicio = :y "
                     "AND edocta.mes = :m AND edocta.tipomovimientofijo IN (:t0, :t1, :t2, :t3, :t4, :t5)) "
                     "GROUP BY conta.tipomovimiento, conta.esctamayor, conta.idctamayor, conta.posicionctamayor, "
                     "conta.numctamayor, conta.nomctamayor, conta.idcuentacontable, conta.nivelcuenta, conta.posicion, "
                     "conta.numcuentacontable, conta.nomcuentacontable "
                     "ORDER BY conta.tipomovimiento DESC, conta.posicionctamayor, conta.nivelcuenta, conta.posicion"));
        q.bind(QStringLiteral("e"), IDEmpresa);
        q.bind(QStringLiteral("s"), IDSucursal);
        q.bind(QStringLiteral("b"), IDBancoCuenta);
        q.bind(QStringLiteral("y"), Ejercicio);
        q.bind(QStringLiteral("m"), Mes);
        const QStringList tipos = TiposEdoCta();
        for (int i = 0; i < tipos.size(); ++i) q.bind(QStringLiteral("t%1").arg(i), tipos[i]);
        q.open();
        if (!q.eof()) encabezado(QStringLiteral("EDO CTA"), NombreMes + QLatin1Char(' ') + QString::number(Ejercicio));
        for (; !q.eof(); q.next()) p.Movimiento(q);
    } else {
        QHash<qint64, CuentaCheque> cuentas;
        bool primero = true;
        for (const PagoCheque &pago : leePagosCheque(cnn, *this, false, cuentas)) {
            if (!primero) p.SumasIguales();
            primero = false;
            p.NuevoBloque();
            encabezado(pago.fecha, pago.documento);
            for (const MovCheque &mov : pago.movimientos) p.Movimiento(movCheque(mov));
        }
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
    // Each movement is placed by the same layout as on screen, on a scratch
    // grid whose new rows become the printed rows of the payment.
    QHash<qint64, CuentaCheque> cuentas;
    ModeloRejilla m(PolizaRejilla::Columnas(PolizaRejilla::Movimientos));
    PolizaRejilla p(m, PolizaRejilla::Movimientos);
    for (const PagoCheque &pago : leePagosCheque(cnn, *this, true, cuentas)) {
        p.NuevoBloque();
        const QStringList datos = {QString::number(pago.id), pago.fecha,    pago.documento,
                                   pago.beneficiario,        pago.concepto, MarcoReporte::Importe(pago.total)};
        QList<QStringList> bloque;
        for (const MovCheque &mov : pago.movimientos) {
            const int antes = m.rowCount();
            p.Movimiento(movCheque(mov));
            for (int f = antes; f < m.rowCount(); ++f) {
                QStringList r = datos;
                for (int c = 0; c < m.columnCount(); ++c) r << m.celda(c, f);
                r << (m.esNegrita(f) ? QStringLiteral("1") : QString());
                bloque << r;
            }
        }
        for (QStringList &r : bloque)
            filas.addRow(r << MarcoReporte::Importe(p.Cargos()) << MarcoReporte::Importe(p.Abonos()));
    }
}
