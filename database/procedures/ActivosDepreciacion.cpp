// Straight-line book depreciation of the company's fixed assets for a range of
// months of one year: one control row per asset and month, and the month's
// expense posted against the accumulated depreciation of the asset's class.
// Running a month again replaces what an earlier run left for it, so the
// reports that run it before reading always see one depreciation per month.
#include "database/procedures/ContabilidadComun.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/ContabilidadSubcuentas.h"
#include "database/procedures/FacturasComun.h"

#include "platform/db/BulkInsert.h"
#include "platform/db/StoredProc.h"
#include "platform/db/ValuePack.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <vector>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::ejecuta;

// The amount rounded to whole cents (raw ten-thousandths), half away from zero.
qint64 aCentavos(__int128 numerador, __int128 denominador) {
    const __int128 unidad = denominador * 100;
    const __int128 centavos = (numerador + unidad / 2) / unidad;
    return static_cast<qint64>(centavos * 100);
}

struct Activo {
    qint64 id = 0;
    qint64 numero = 0;
    QString descripcion, tipo, clase;
    qint64 tasa = 0;    // yearly rate in percent, raw ten-thousandths (25 % is 250000)
    qint64 limite = 0;  // deduction limit of the type's cost; 0: none
    qint64 moi = 0;     // original cost
    QDate adquisicion, inicio;
};

// How much of the cost is depreciated after `n` months: the rounded monthly
// amount each month, the last month taking whatever is left of the cost.
struct Calendario {
    qint64 moi = 0, mensual = 0, anual = 0;
    int meses = 0;  // months over which the cost is spread
    qint64 acumulado(int n) const {
        if (n <= 0) return 0;
        if (n >= meses) return moi;
        return std::min(moi, mensual * n);
    }
};

Calendario calendario(const Activo &a) {
    Calendario c;
    c.moi = a.limite > 0 ? std::min(a.moi, a.limite) : a.moi;
    // 100 % over 12 months a year: 25 % gives 48 months, 30 % gives 40.
    c.meses = int((static_cast<qint64>(1200) * 10000 + a.tasa - 1) / a.tasa);
    c.anual = aCentavos(static_cast<__int128>(c.moi) * a.tasa, static_cast<__int128>(100) * 10000);
    c.mensual = aCentavos(static_cast<__int128>(c.moi) * a.tasa, static_cast<__int128>(1200) * 10000);
    return c;
}

int indiceMes(const QDate &d) {
    return d.year() * 12 + d.month() - 1;
}

// The assets of the company's asset invoices still in use, with their type,
// class, rate and cost.  An asset's invoice is the first (lowest id) of
// those holding a line of it; the asset is the company's when that invoice
// is the company's and not cancelled.  The asset lines with their invoices
// and the assets with their type are read apart, each read straight
// through, and matched here: as one query, with the first invoice a
// grouping or a subquery joined to the assets, PostgreSQL may repeat that
// part for every asset when the tables' statistics predate the assets (a
// run right after they were registered), seconds for a few thousand.
std::vector<Activo> activosDeEmpresa(db::Connection &c, const QVariant &empresa) {
    struct Linea {
        qint64 factura, cuenta, subtotal;
    };
    struct Primera {
        qint64 factura = 0;
        bool deEmpresa = false;  // the company's and not cancelled
        QDate fecha;
    };
    // Each asset's lines in their order, and its first invoice.
    QHash<qint64, std::vector<Linea>> lineas;
    QHash<qint64, Primera> primeras;
    const qint64 idEmpresa = empresa.toLongLong();
    {
        db::Query l(c, QStringLiteral("SELECT d.idactivo, d.idfactura, d.subtotal, d.idcuentacontable, f.idfactura AS "
                                      "hallada, f.idempresa, f.estadofactura, f.fechafactura FROM \"facturas "
                                      "detalles\" d LEFT JOIN facturas f ON f.idfactura = d.idfactura WHERE "
                                      "d.idactivo > 0 ORDER BY d.idfacturadetalle"));
        l.setFetchWhole(true);
        for (l.open(); !l.eof(); l.next()) {
            // A line of no invoice is no asset's purchase.
            if (l.field(QStringLiteral("idfactura")).isNull()) continue;
            const qint64 activo = l.field(QStringLiteral("idactivo")).asInt64();
            const qint64 factura = l.field(QStringLiteral("idfactura")).asInt64();
            lineas[activo].push_back({factura, l.field(QStringLiteral("idcuentacontable")).asInt64(),
                                      l.field(QStringLiteral("subtotal")).asInt64()});
            auto p = primeras.find(activo);
            if (p != primeras.end() && p->factura <= factura) continue;
            if (p == primeras.end()) p = primeras.insert(activo, Primera());
            p->factura = factura;
            // An invoice that is gone, or without a state, is no company's.
            p->deEmpresa = !l.field(QStringLiteral("hallada")).isNull() &&
                           l.field(QStringLiteral("idempresa")).asInt64() == idEmpresa &&
                           !l.field(QStringLiteral("estadofactura")).isNull() &&
                           l.field(QStringLiteral("estadofactura")).asString() != QLatin1String("Cancelado");
            p->fecha = p->deEmpresa ? l.field(QStringLiteral("fechafactura")).asDateTime().date() : QDate();
        }
    }
    std::vector<Activo> out;
    db::Query q(c, QStringLiteral("SELECT a.idactivo, a.numactivo, a.descripcion, a.idcuentacontable, "
                                  "a.fechautilizacion, "
                                  "ta.tipoactivo, ca.tipoclasificacionactivo, COALESCE(p.porcentaje, 0) AS porcentaje, "
                                  "COALESCE(p.limitedepreciacion, 0) AS limite "
                                  "FROM activos a "
                                  "JOIN \"tipos activos\" ta ON ta.idtipoactivo = a.idtipoactivo "
                                  "JOIN \"clasificacion activos\" ca ON ca.idclasificacionactivo = "
                                  "ta.idclasificacionactivo "
                                  "LEFT JOIN \"porcentajes activos\" p ON p.idtipoactivo = a.idtipoactivo "
                                  "WHERE a.estadoregistro = 'Activo' ORDER BY a.idactivo"));
    for (q.open(); !q.eof(); q.next()) {
        const qint64 id = q.field(QStringLiteral("idactivo")).asInt64();
        const auto p = primeras.constFind(id);
        if (p == primeras.constEnd() || !p->deEmpresa) continue;
        Activo a;
        a.id = id;
        a.numero = q.field(QStringLiteral("numactivo")).asInt64();
        a.descripcion = q.field(QStringLiteral("descripcion")).asString();
        a.tipo = q.field(QStringLiteral("tipoactivo")).asString();
        a.clase = q.field(QStringLiteral("tipoclasificacionactivo")).asString();
        a.tasa = q.field(QStringLiteral("porcentaje")).asInt64();
        a.limite = q.field(QStringLiteral("limite")).asInt64();
        a.adquisicion = p->fecha;
        const QDateTime uso = q.field(QStringLiteral("fechautilizacion")).isNull()
                                  ? QDateTime()
                                  : q.field(QStringLiteral("fechautilizacion")).asDateTime();
        // Only whole months of use are depreciated (LISR art. 31): from the
        // month it was put to use when that was its first day, else from
        // the month after; without that date (or with the empty date
        // 01/01/1900), from the month after its purchase.
        if (uso.isValid() && uso.date().year() > 1900) {
            const QDate d = uso.date();
            a.inicio = QDate(d.year(), d.month(), 1).addMonths(d.day() == 1 ? 0 : 1);
        } else {
            a.inicio = QDate(a.adquisicion.year(), a.adquisicion.month(), 1).addMonths(1);
        }
        // The cost is the invoice line charged to the asset's own account
        // (the part above a deduction limit goes on a line of its own).
        const qint64 cuentaPropia = q.field(QStringLiteral("idcuentacontable")).asInt64();
        bool propia = false;
        for (const Linea &l : lineas.value(id)) {
            if (l.factura != p->factura) continue;
            const bool esPropia = l.cuenta == cuentaPropia;
            if (esPropia && !propia) {
                a.moi = l.subtotal;
                propia = true;
            } else if (!propia && a.moi == 0) {
                a.moi = l.subtotal;
            }
        }
        out.push_back(a);
    }
    return out;
}

qint64 mayorEmpresa(db::Connection &c, const QVariant &empresa, const QString &fijo) {
    return conta::cuenta(c,
                         QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                        "WHERE idempresa = :e AND esctamayor = 1 AND esctatitulo = 0 "
                                        "AND upper(nomcuentafijo) = upper(:n)"),
                         {{"e", empresa}, {"n", fijo}});
}

// The subaccount named by the asset type under a major account, opened when
// missing; 0 when it cannot be.
qint64 subcuentaTipo(db::ProcContext &ctx, qint64 mayor, const QString &tipo) {
    const qint64 id = conta::cuenta(ctx.conn,
                                    QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                                   "WHERE idctamayor = :m AND esctamayor = 0 AND esctatitulo = 0 "
                                                   "AND upper(nomcuentafijo) = upper(:n)"),
                                    {{"m", mayor}, {"n", tipo}});
    if (id > 0) return id;
    conta::SubCuentaNueva n;
    n.idAntecesor = mayor;
    n.nombre = tipo;
    n.usuario = ctx.text(QStringLiteral("pUsuario"));
    const qint64 nueva = conta::altaSubCuenta(ctx, n);
    return nueva > 0 ? nueva : 0;
}

int generarPolDepActivos(db::ProcContext &ctx) {
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa"));
    const int ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
    const int mesIni = ctx.integer(QStringLiteral("pMesIni"));
    const int mesFin = ctx.integer(QStringLiteral("pMesFin"));
    if (empresa.toLongLong() <= 0) return -1;
    if (ejercicio <= 0) return -2;
    if (mesIni < 1 || mesFin > 12 || mesFin < mesIni) return -3;
    // A closed month keeps its books as they were closed: a run over it would
    // replace its depreciation entries.
    for (int mes = mesIni; mes <= mesFin; ++mes)
        if (conta::mesCerrado(ctx.conn, empresa, ejercicio, mes)) return -310;
    // An asset invoice line naming an asset that is gone: its cost would be
    // lost from the depreciation without anyone noticing.
    if (conta::cuenta(
            ctx.conn,
            QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" d JOIN facturas f ON f.idfactura = d.idfactura "
                           "WHERE f.idempresa = :e AND d.idactivo > 0 AND NOT EXISTS "
                           "(SELECT 1 FROM activos a WHERE a.idactivo = d.idactivo)"),
            {{"e", empresa}}) > 0)
        return -309;

    // What an earlier run left for these months goes first.
    const std::initializer_list<std::pair<const char *, QVariant>> periodo = {
        {"e", empresa}, {"y", ejercicio}, {"a", mesIni}, {"b", mesFin}};
    cambiaContabilidad(
        ctx.conn,
        QStringLiteral(
            "DELETE FROM contabilidad WHERE idempresa = :e AND documento = 'Activo' AND tipopoliza = 'Cierre Mes' "
            "AND ejercicio = :y AND mes BETWEEN :a AND :b"),
        periodo);
    ejecuta(ctx.conn,
            QStringLiteral("DELETE FROM \"activos depreciaciones\" WHERE ejercicio = :y AND mes BETWEEN :a AND :b "
                           "AND idactivo IN (SELECT d.idactivo FROM \"facturas detalles\" d JOIN facturas f "
                           "ON f.idfactura = d.idfactura WHERE f.idempresa = :e AND d.idactivo > 0)"),
            periodo);

    const QString usuario = ctx.text(QStringLiteral("pUsuario")).left(20);
    const qint64 gastos = mayorEmpresa(ctx.conn, empresa, QStringLiteral("DEPRECIACIONES ACTIVO FIJO"));
    QHash<QString, qint64> cuentas;  // "G|type" or "A|class|type" → subaccount
    std::vector<qint64> movimientos(13, 0);
    // The month's two ledger lines per asset, packed as the packed posting
    // reads them (the count goes in front of them at the end: a package is
    // its values one after another), and its control rows.
    db::PackWriter cuerpo;
    quint32 lineasConta = 0;
    const qint64 tipoCambioUno = Rate::fromDouble(1.0).raw();
    struct Control {
        qint64 activo;
        int mes;
        QString fecha, adquisicion, inicio;
        qint64 moi, tasa, anual, mensual, meses, mesesEjercicio, usoDicAnt, delEjercicio, acumAnt, acumFecha,
            movimiento;
    };
    std::vector<Control> controles;

    // The texts of each month of the range, made once for every asset.
    QString fechaMes[13], fechaControl[13];
    for (int mes = mesIni; mes <= mesFin; ++mes) {
        const QDate fecha = QDate(ejercicio, mes, 1).addMonths(1).addDays(-1);
        fechaMes[mes] = QDateTime(fecha, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        fechaControl[mes] = fecha.toString(QStringLiteral("yyyy-MM-dd"));
    }
    const QString vacio = QStringLiteral(""), cargo = QStringLiteral("Cargo"), abono = QStringLiteral("Abono"),
                  documento = QStringLiteral("Activo"), poliza = QStringLiteral("Cierre Mes");

    for (const Activo &a : activosDeEmpresa(ctx.conn, empresa)) {
        if (a.tasa <= 0 || a.moi <= 0) continue;  // land, or nothing to spread
        const Calendario cal = calendario(a);
        const int inicio = indiceMes(a.inicio);
        const int usoDicAnt = std::clamp(indiceMes(QDate(ejercicio - 1, 12, 1)) - inicio + 1, 0, cal.meses);
        // The asset's own texts and its two subaccounts, found (or opened)
        // the first month it posts.
        const QString descripcion = QStringLiteral("Depreciación %1").arg(a.descripcion).left(100);
        const QString numero = QString::number(a.numero);
        const QString adquisicion = a.adquisicion.toString(QStringLiteral("yyyy-MM-dd"));
        const QString inicioTexto = a.inicio.toString(QStringLiteral("yyyy-MM-dd"));
        qint64 cuentaGasto = 0, cuentaAcumulada = 0;
        for (int mes = mesIni; mes <= mesFin; ++mes) {
            const int n = indiceMes(QDate(ejercicio, mes, 1)) - inicio + 1;  // the month's place in the asset's life
            if (n < 1 || n > cal.meses) continue;
            const qint64 delMes = cal.acumulado(n) - cal.acumulado(n - 1);

            qint64 mov = 0;
            if (delMes > 0) {
                if (cuentaGasto == 0) {
                    const QString claveG = QStringLiteral("G|") + a.tipo.toUpper();
                    const QString claveA = QStringLiteral("A|%1|%2").arg(a.clase.toUpper(), a.tipo.toUpper());
                    if (!cuentas.contains(claveG)) {
                        if (gastos <= 0) return -4;
                        cuentas[claveG] = subcuentaTipo(ctx, gastos, a.tipo);
                    }
                    if (!cuentas.contains(claveA)) {
                        const qint64 acum = mayorEmpresa(ctx.conn, empresa, QStringLiteral("DEP ACUM ") + a.clase);
                        if (acum <= 0) return -5;
                        cuentas[claveA] = subcuentaTipo(ctx, acum, a.tipo);
                    }
                    if (cuentas[claveG] <= 0 || cuentas[claveA] <= 0) return -6;
                    cuentaGasto = cuentas[claveG];
                    cuentaAcumulada = cuentas[claveA];
                }
                if (movimientos[mes] == 0)
                    movimientos[mes] = ctx.nextNumber(QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
                mov = movimientos[mes];
                for (const auto &[tipo, cuenta] :
                     {std::pair{&cargo, cuentaGasto}, std::pair{&abono, cuentaAcumulada}}) {
                    // The single posting's columns in the packed posting's order:
                    // texts as texts, every other value as a qint64.
                    cuerpo.int64(mov);
                    cuerpo.string(*tipo);
                    cuerpo.int64(cuenta);
                    cuerpo.int64(delMes);
                    cuerpo.int64(a.id);
                    cuerpo.string(documento);
                    cuerpo.int64(0);
                    cuerpo.string(vacio);
                    cuerpo.string(poliza);
                    cuerpo.int64(mes);
                    cuerpo.string(fechaMes[mes]);
                    cuerpo.int64(ejercicio);
                    cuerpo.int64(mes);
                    cuerpo.int64(0);
                    cuerpo.string(descripcion);
                    cuerpo.int64(0);
                    cuerpo.int64(0);
                    cuerpo.string(numero);
                    cuerpo.string(vacio);
                    cuerpo.int64(0);
                    cuerpo.int64(0);
                    cuerpo.string(vacio);
                    cuerpo.int64(tipoCambioUno);
                    cuerpo.string(vacio);
                    cuerpo.int64(0);
                    cuerpo.int64(0);
                    cuerpo.string(vacio);
                    ++lineasConta;
                }
            }

            const int hasta = std::min(n, cal.meses);
            const qint64 acumAnt = cal.acumulado(usoDicAnt);
            const qint64 delEjercicio = cal.acumulado(hasta) - acumAnt;
            controles.push_back({a.id, mes, fechaControl[mes], adquisicion, inicioTexto, cal.moi, a.tasa, cal.anual,
                                 cal.mensual, cal.meses, hasta - usoDicAnt, usoDicAnt, delEjercicio, acumAnt,
                                 delEjercicio, mov});
        }
    }

    // The ledger lines of every month in one packed posting, with the single
    // posting's checks; then the control rows, a bulk load (COPY on
    // PostgreSQL).  A refusal answers its code and the call leaves nothing.
    // The user as the ledger's and the control rows' texts take it: they
    // refuse NULL.
    const QVariant quien = conta::noNulo(usuario);
    // No asset depreciates in these months: no entry, and the earlier runs'
    // entries deleted above come back with the refusal.
    if (lineasConta == 0) return -311;
    {
        db::PackWriter cuantas;
        cuantas.count(lineasConta);
        const QByteArray datos = cuantas.bytes() + cuerpo.bytes();
        db::StoredProc sp(ctx.conn, QStringLiteral("stpAltaContabilidadMovimientos;1"));
        sp.setParam(QStringLiteral("pIDEmpresa"), empresa)
            .setParam(QStringLiteral("pMovimientos"), QVariant(datos))
            .setParam(QStringLiteral("pUsuario"), quien)
            .setParam(QStringLiteral("pPartida"), 0);
        sp.execute();
        if (sp.returnValue() <= 0) return -7;
    }
    try {
        db::BulkInsert carga(
            ctx.conn, QStringLiteral("activos depreciaciones"),
            {QStringLiteral("idactivo"), QStringLiteral("ejercicio"), QStringLiteral("mes"),
             QStringLiteral("fechacalculo"), QStringLiteral("fechaadquisicion"), QStringLiteral("fechainiciodep"),
             QStringLiteral("moic"), QStringLiteral("porcentajedep"), QStringLiteral("montodepanualc"),
             QStringLiteral("montodepmensualc"), QStringLiteral("mesestotalesdep"), QStringLiteral("mesesdepejercicio"),
             QStringLiteral("mesesusodicejant"), QStringLiteral("depejercicioc"), QStringLiteral("depacumdicejantc"),
             QStringLiteral("depacumfechacalc"), QStringLiteral("nummovimiento"), QStringLiteral("usuario")});
        // Each row's values handed over one by one, no list made of them.
        for (const Control &r : controles) {
            for (const qint64 v : {r.activo, qint64(ejercicio), qint64(r.mes)}) carga.put(v);
            for (const QString *t : {&r.fecha, &r.adquisicion, &r.inicio}) carga.put(*t);
            for (const qint64 v : {r.moi, r.tasa, r.anual, r.mensual, r.meses, r.mesesEjercicio, r.usoDicAnt,
                                   r.delEjercicio, r.acumAnt, r.acumFecha, r.movimiento})
                carga.put(v);
            carga.put(quien);
            carga.endRow();
        }
        carga.finish();
    } catch (const db::DbError &) {
        return -8;
    }
    return 1;
}

}  // namespace

void registraActivosDepreciacion() {
    db::ProcedureRegistry::instance().add(QStringLiteral("stpGenerarPolDepActivos;1"),
                                          {{"pIDEmpresa", K::Int64},
                                           {"pEjercicio", K::Int64},
                                           {"pMesIni", K::Int64},
                                           {"pMesFin", K::Int64},
                                           {"pUsuario", K::Text}},
                                          generarPolDepActivos);
}

}  // namespace qv::procedures
