// The income statement on the cash basis: income collected and costs and
// expenses paid, month by month, by ledger account under its major account,
// with the totals and the two profit lines, laid out over the one cash-basis
// read (IVAFlujo) so its figures agree with the IVA computation's.
#include "database/procedures/IVAFlujo.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <map>

namespace qv::procedures {
namespace {

using namespace ivaflujo;
using MontosMes = std::array<qint64, 13>;  // index 1..12

// One section of the statement: the major accounts (by fixed name) whose
// lines it lists and the caption of its total.
struct SeccionEdoRes {
    Lado lado;
    std::vector<const char *> mayores;
    const char *total;
};

// @choice The sections in display order, each major account by its fixed
// name: income from collections, costs and expenses from payments.
// Advances to suppliers are no invoice paid, so their total is zero.
const SeccionEdoRes kSecciones[] = {
    {Lado::Cobro,
     {"VENTAS", "VENTAS EXTRANJERAS", "OTROS INGRESOS", "PRODUCTOS FINANCIEROS", "RENDIMIENTOS"},
     "TOTAL DE INGRESOS BRUTOS"},
    {Lado::Cobro, {"GANANCIA CAMBIARIA"}, "TOTAL DE GANANCIA CAMBIARIA"},
    {Lado::Cobro,
     {"DESCTOS Y DEV SOBRE VENTAS", "DESCTOS Y DEV. S/VENTAS EXTRANJERAS"},
     "TOTAL DE DESCTOS Y DEV. S/VENTAS"},
    {Lado::Pago, {"COSTOS DE VENTA", "GASTOS S/COMPRAS NACIONALES"}, "TOTAL DE COSTOS DE VENTAS PAGADOS"},
    {Lado::Pago, {"DESCTOS Y DEV SOBRE COMPRAS"}, "TOTAL DE DESCTOS Y DEV S./COMPRAS"},
    {Lado::Pago, {"COMPRAS EXTRANJERAS", "GASTOS S/COMPRAS AL EXTRANJERO"}, "TOTAL DE COMPRAS EXTRANJERAS PAGADAS"},
    {Lado::Pago, {"DESCTOS Y DEV SOBRE COMPRAS EXT"}, "TOTAL DE DESCTOS Y DEV. S/COMPRAS EXTRANJERAS"},
    {Lado::Pago, {"COSTOS OPERATIVOS SIMPLIFICADOS"}, "TOTAL DE COSTOS OPERATIVOS SIMPL. PAG."},
    {Lado::Pago, {}, "TOTAL DE ANTICIPOS A PROVEEDORES"},
    {Lado::Pago, {"SUELDOS Y SALARIOS GRAVADOS", "PRESTACIONES LABORALES"}, "TOTAL DE SUELDOS Y SALARIOS GRAV PAGADOS"},
    {Lado::Pago, {"APORTACION DE IMSS E INFONAVIT"}, "TOTAL DE SEGURO SOCIAL Y RCV PAGADO"},
    {Lado::Pago, {"PERDIDA CAMBIARIA"}, "TOTAL DE PERDIDA CAMBIARIA"},
    {Lado::Pago, {"GASTOS ADMINISTRATIVOS", "IMPUESTO SOBRE NOMINA"}, "TOTAL DE GASTOS ADMINISTRATIVOS PAGADOS"},
    {Lado::Pago, {"GASTOS FINANCIEROS"}, "TOTAL DE GASTOS FINANCIEROS PAGADOS"},
    {Lado::Pago, {"OTROS GASTOS"}, "TOTAL DE OTROS GASTOS PAGADOS"},
    {Lado::Pago, {"GASTOS NO DEDUCIBLES"}, "TOTAL DE GASTOS NO DEDUCIBLES PAGADOS"},
};
enum SeccionId {
    SBrutos,
    SGanancia,
    SDesctosVentas,
    SCostos,
    SDesctosCompras,
    SExtranjeras,
    SDesctosExt,
    SSimplificados,
    SAnticipos,
    SSueldos,
    SSeguro,
    SPerdida,
    SAdministrativos,
    SFinancieros,
    SOtros,
    SNoDeducibles,
};

struct CuentaEdoRes {
    int posicion = 0;
    QString nombre;
    int idMayor = 0;
    int posicionMayor = 0;
    QString nombreMayor, fijoMayor;
};

// The company's accounts with their major account, in one read.
QHash<int, CuentaEdoRes> cuentasEdoRes(db::Connection &conn, int idEmpresa) {
    db::Query q(conn,
                QStringLiteral("SELECT c.idcuentacontable, c.posicion, c.nomcuentacontable, "
                               "CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable ELSE c.idctamayor END AS idmayor, "
                               "COALESCE(my.posicion, c.posicion) AS posmayor, "
                               "COALESCE(my.nomcuentacontable, c.nomcuentacontable) AS nommayor, "
                               "COALESCE(my.nomcuentafijo, c.nomcuentafijo) AS fijomayor "
                               "FROM \"catalogo cuentas contables\" c LEFT JOIN \"catalogo cuentas contables\" my "
                               "ON my.idcuentacontable = c.idctamayor AND c.esctamayor = 0 WHERE c.idempresa = :e"));
    q.bind(QStringLiteral("e"), idEmpresa);
    QHash<int, CuentaEdoRes> cuentas;
    for (q.open(); !q.eof(); q.next()) {
        CuentaEdoRes c;
        c.posicion = q.field(QStringLiteral("posicion")).asInteger();
        c.nombre = q.field(QStringLiteral("nomcuentacontable")).asString();
        c.idMayor = q.field(QStringLiteral("idmayor")).asInteger();
        c.posicionMayor = q.field(QStringLiteral("posmayor")).asInteger();
        c.nombreMayor = q.field(QStringLiteral("nommayor")).asString();
        c.fijoMayor = q.field(QStringLiteral("fijomayor")).asString().trimmed().toUpper();
        cuentas.insert(q.field(QStringLiteral("idcuentacontable")).asInteger(), c);
    }
    return cuentas;
}

MontosMes operator+(MontosMes a, const MontosMes &b) {
    for (size_t m = 0; m < a.size(); ++m) a[m] += b[m];
    return a;
}
MontosMes operator-(MontosMes a, const MontosMes &b) {
    for (size_t m = 0; m < a.size(); ++m) a[m] -= b[m];
    return a;
}

// @choice Lines dated on the statement basis (pEsEdoCta true) or by the
// cheque issued (payments by the cheque's own date, post-dated or not;
// collections by their registration).  Each amount is the paid share of the
// lines' subtotal (without IVA) in pesos; a line without a ledger account,
// or on an account outside the sections, is left out.  Months before pMes
// are zero.  The income lines are the collections' accounts and the costs
// and expenses the payments'.  Net income is gross income plus exchange
// gains minus sales discounts; net costs are costs paid minus purchase
// discounts plus foreign purchases minus their discounts; the grand total
// of costs and expenses adds net costs, simplified costs, advances, wages,
// social security, exchange losses and administrative expenses.  "UTILIDAD
// FISCAL PARA IETU POR MES" is net income minus that grand total and
// "UTILIDAD FISCAL POR FLUJO" also takes off financial and other expenses
// (non-deductible expenses take part in neither).  A major account with
// movement shows as a heading line with its position, its accounts as lines
// below it; every total and profit line is always listed.
int generarEdoCta(db::ProcContext &ctx) {
    Periodo p;
    p.idEmpresa = ctx.integer(QStringLiteral("pIDEmpresa"));
    p.idSucursal = ctx.integer(QStringLiteral("pIDSucursal"));
    p.ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
    p.mesIni = std::clamp(ctx.integer(QStringLiteral("pMes")), 1, 12);
    p.base = ctx.boolean(QStringLiteral("pEsEdoCta")) ? Base::EdoCta : Base::Registro;
    p.porCuenta = true;
    // Each account's month is its paid base whatever the rate.
    p.soloBase = true;
    const int decimales = std::clamp(ctx.integer(QStringLiteral("pDecimales")), 0, 4);
    const QHash<int, CuentaEdoRes> cuentas = cuentasEdoRes(ctx.conn, p.idEmpresa);

    // Per side and account, the month amounts.
    std::map<std::pair<int, int>, MontosMes> porCuenta;
    for (const Renglon &r : lee(ctx.conn, p)) {
        if (r.idCuenta <= 0 || r.mes < 1 || r.mes > 12) continue;
        porCuenta[{int(r.lado), r.idCuenta}][size_t(r.mes)] += r.importes.base;
    }

    db::MemTable &t = ctx.rows();
    QStringList columnas{QStringLiteral("estitulo"), QStringLiteral("posicion"), QStringLiteral("nomcuentacontable")};
    for (const char *m : {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
                          "octubre", "noviembre", "diciembre"})
        columnas << QString::fromLatin1(m);
    columnas << QStringLiteral("acumulado");
    t.setColumns(columnas);
    auto linea = [&](bool titulo, int posicion, const QString &nombre, const MontosMes &montos) {
        std::vector<QVariant> fila{titulo ? 1 : 0, posicion, nombre};
        qint64 acumulado = 0;
        for (int m = 1; m <= 12; ++m) {
            const qint64 v = Currency::fromRaw(montos[size_t(m)]).rounded(decimales).raw();
            fila.push_back(QVariant::fromValue(v));
            acumulado += v;
        }
        fila.push_back(QVariant::fromValue(acumulado));
        t.appendRow(fila);
    };

    std::array<MontosMes, std::size(kSecciones)> totales{};
    const auto seccion = [&](SeccionId id) {
        const SeccionEdoRes &s = kSecciones[id];
        for (const char *fijo : s.mayores) {
            // The major's accounts with movement, by position.
            std::vector<std::tuple<int, QString, MontosMes>> lineas;
            int idMayor = 0, posicionMayor = 0;
            QString nombreMayor;
            for (const auto &[clave, montos] : porCuenta) {
                if (clave.first != int(s.lado)) continue;
                const auto c = cuentas.constFind(clave.second);
                if (c == cuentas.cend() || c->fijoMayor != QLatin1String(fijo)) continue;
                idMayor = c->idMayor;
                posicionMayor = c->posicionMayor;
                nombreMayor = c->nombreMayor;
                lineas.emplace_back(clave.second == c->idMayor ? 0 : c->posicion, c->nombre, montos);
            }
            if (lineas.empty() || idMayor == 0) continue;
            std::stable_sort(lineas.begin(), lineas.end(),
                             [](const auto &a, const auto &b) { return std::get<0>(a) < std::get<0>(b); });
            linea(true, posicionMayor, nombreMayor, {});
            for (const auto &[posicion, nombre, montos] : lineas) {
                linea(false, posicion, nombre, montos);
                totales[id] = totales[id] + montos;
            }
        }
        linea(true, 0, QString::fromLatin1(s.total), totales[id]);
    };
    for (SeccionId id : {SBrutos, SGanancia, SDesctosVentas}) seccion(id);
    const MontosMes ingresosNetos = totales[SBrutos] + totales[SGanancia] - totales[SDesctosVentas];
    linea(true, 0, QStringLiteral("TOTAL DE INGRESOS NETOS"), ingresosNetos);
    for (SeccionId id : {SCostos, SDesctosCompras, SExtranjeras, SDesctosExt}) seccion(id);
    const MontosMes costosNetos =
        totales[SCostos] - totales[SDesctosCompras] + totales[SExtranjeras] - totales[SDesctosExt];
    linea(true, 0, QStringLiteral("TOTAL DE COSTOS NETOS"), costosNetos);
    for (SeccionId id : {SSimplificados, SAnticipos, SSueldos, SSeguro, SPerdida, SAdministrativos}) seccion(id);
    const MontosMes granTotal = costosNetos + totales[SSimplificados] + totales[SAnticipos] + totales[SSueldos] +
                                totales[SSeguro] + totales[SPerdida] + totales[SAdministrativos];
    linea(true, 0, QStringLiteral("GRAN TOTAL DE GASTOS Y COSTOS PAGADOS"), granTotal);
    for (SeccionId id : {SFinancieros, SOtros, SNoDeducibles}) seccion(id);
    const MontosMes utilidadIETU = ingresosNetos - granTotal;
    linea(true, 0, QStringLiteral("UTILIDAD FISCAL PARA IETU POR MES"), utilidadIETU);
    linea(true, 0, QStringLiteral("UTILIDAD FISCAL POR FLUJO"), utilidadIETU - totales[SFinancieros] - totales[SOtros]);
    t.first();
    return 1;
}

}  // namespace

void registraEdoResultadosFlujo() {
    using K = db::ParamKind;
    db::ProcedureRegistry::instance().add(QStringLiteral("stpGenerarEdoCta;1"),
                                          {{"pIDEmpresa", K::Int64},
                                           {"pIDSucursal", K::Int64},
                                           {"pEjercicio", K::Int64},
                                           {"pMes", K::Int64},
                                           {"pEsEdoCta", K::Boolean},
                                           {"pDecimales", K::Integer}},
                                          generarEdoCta);
}

}  // namespace qv::procedures
