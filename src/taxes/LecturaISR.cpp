/*
 * Reads the monthly figures of a year for the ISR computation. leeFiguras gathers income collected
 * and expenses paid, leeFigurasMoral the invoiced income, and both end in leeCreditos for payments
 * and withholdings. Most reads go through recorreMeses, which runs one yearly query and hands over
 * its rows by month. Figures that are the same on both bases stay in a Comunes, so a caller
 * passing the same one to a second read saves those queries. The queries of conta are shared
 * objects, closed before new values are bound.
 */
#include "taxes/LecturaISR.h"

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/IVAFlujo.h"

#include <initializer_list>
#include <utility>

namespace qv::taxes::isr {

namespace {

// Counts the queries of the latest leeFiguras or leeFigurasMoral, as both start by setting it to
// 0. leeTarifas does not add to it.
int consultas_ = 0;

using Params = std::initializer_list<std::pair<const char *, QVariant>>;

// Opens a yearly query (one row per month in its "mes" column) and hands
// each month's row to `fila`.
template <class F>
void recorreMeses(db::Query &q, Params params, F &&fila) {
    // A shared query may still be open from an earlier use, so it is closed before its parameters
    // change.
    q.close();
    for (const auto &[nombre, valor] : params) q.bind(QString::fromLatin1(nombre), valor);
    ++consultas_;
    for (q.open(); !q.eof(); q.next()) {
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        // Rows outside 1 to 12 are passed over, so `fila` can use the month as an index. A month
        // without a row is never handed over.
        if (mes >= 1 && mes <= 12) fila(mes);
    }
    q.close();
}

// Amounts travel as the integer behind Currency, so adding them up brings no rounding.
qint64 importe(const db::Query &q, const char *columna) {
    return q.field(QString::fromLatin1(columna)).asCurrency().raw();
}

// Reads one column of a yearly query into a month figure.
void leeColumna(db::Query &q, Params params, const char *columna, Mensual &destino) {
    // Adds to the month instead of setting it, so figures from several rows or several reads build
    // up in `destino`.
    recorreMeses(q, params, [&](int mes) { destino.suma(mes, importe(q, columna)); });
}

// The grouped forms of the monthly figures (salaries, social security,
// depreciation, employment subsidy): the same views and filters, the whole
// year in one read.
void leeSql(const QString &sql, Params params, const char *columna, Mensual &destino) {
    db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    leeColumna(q, params, columna, destino);
}

QVariant v(int i) {
    return QVariant(i);
}

// Income collected, taxed and exempt, and the ISR the customers withheld,
// from the IVA computation's cash-basis read.
void leeCobros(const Peticion &p, Figuras *f, Mensual *retIsr) {
    // Either target may be null: leeFiguras takes income and withholdings from this one read,
    // while leeCreditos asks for the withholdings alone.
    procedures::ivaflujo::Periodo periodo;
    periodo.idEmpresa = p.idEmpresa;
    periodo.idSucursal = p.idSucursal;
    periodo.ejercicio = p.ejercicio;
    periodo.base = p.edoCta ? procedures::ivaflujo::Base::EdoCta : procedures::ivaflujo::Base::Registro;
    ++consultas_;
    const auto meses =
        procedures::ivaflujo::porMes(procedures::ivaflujo::lee(dbmAdministrativo->cnnAdministrativo, periodo));
    using namespace procedures::ivaflujo;
    for (int m = 1; m <= 12; ++m) {
        // The result is indexed by month number, so place 0 is not used here.
        const auto &c = meses[size_t(m)].cobros;
        if (f) {
            // 0 % and exempt lines are the exempt income, every other rate
            // the taxed, as the IVA computation splits them.
            f->gravado.suma(m, c[T16].base + c[T10].base + c[T11].base + c[T8].base + c[Otra].base);
            f->exento.suma(m, c[T0].base + c[Exento].base);
        }
        if (retIsr) {
            // The withholding is summed over all the rates, those counted as exempt income
            // included.
            qint64 r = 0;
            for (const Importes &i : c) r += i.retIsr;
            retIsr->suma(m, r);
        }
    }
}

// The figures of both bases, read once per run.
void leeComunes(const Peticion &p, Comunes &c) {
    // A Comunes already filled is taken as it is, without comparing it with `p`. It must therefore
    // be used for one company, branch, year and set of accounts only.
    if (c.leidas) return;
    c.leidas = true;
    // An initializer_list does not own its values. Initialised from braces here, they live as long
    // as this variable, which covers its use inside the lambda; a copy kept beyond this scope
    // would dangle.
    const Params empresa{
        {"pEjercicio", v(p.ejercicio)}, {"pIDEmpresa", v(p.idEmpresa)}, {"pIDSucursal", v(p.idSucursal)}};
    auto pagos = [&](const char *tipo, Mensual &destino) {
        db::Query &q = conta->PagosProvPag;
        q.close();
        // The three kinds share one query and differ only in this parameter. It is bound before
        // leeColumna closes the query again and adds the rest, so it relies on close() keeping
        // bound values.
        q.bind(QStringLiteral("pTipoImpuesto"), QString::fromLatin1(tipo));
        leeColumna(q, empresa, "cantidadpagadareal", destino);
    };
    pagos("ISR", c.isrPagado);
    pagos("IDE", c.ideRetenido);
    pagos("Ret. ISR Bancos", c.retBancos);
    // Without the subaccount the query below still runs, with id 0. The note is kept in the
    // Comunes so that leeCreditos repeats it in each run that shares these figures.
    if (p.cuentas.subsidio <= 0) c.notas << QStringLiteral("No se encuentra la subcuenta: Subsidio al empleo. ");
    // The month is that of the payroll, not the date of the ledger entry. Entries that also refer
    // to another document are left out.
    leeSql(QStringLiteral(R"(SELECT nom.mes AS mes, CAST(SUM(conta.importe) AS BIGINT) AS importe
FROM vista_contabilidad conta
JOIN vista_nominas_datos_principales nom ON conta.iddocumento = nom.idnomina
WHERE conta.documento = 'Nom' AND conta.iddocumentoref = 0 AND conta.documentoref = ''
  AND nom.ejercicio = :pEjercicio AND nom.idempresa = :pIDEmpresa AND nom.idsucursal = :pIDSucursal
  AND conta.idcuentacontable = :pIDCuentaContable
GROUP BY nom.mes)"),
           {{"pEjercicio", v(p.ejercicio)},
            {"pIDEmpresa", v(p.idEmpresa)},
            {"pIDSucursal", v(p.idSucursal)},
            {"pIDCuentaContable", v(std::max(0, p.cuentas.subsidio))}},
           "importe", c.subsidio);
}

void leeDepreciacion(const Peticion &p, Comunes &c) {
    // Marked apart from `leidas` because only leeFiguras asks for depreciation: a Comunes first
    // filled by leeFigurasMoral still lacks it.
    if (c.depreciacion.hay[0]) return;
    c.depreciacion.hay[0] = true;  // read (month 0 is never a month)
    // The credits of the accumulated depreciation accounts give the month's figure. The annual
    // closing is excluded, so its credits do not swell the month it is dated in.
    leeSql(QStringLiteral(R"(SELECT month(fecha) AS mes, CAST(SUM(abono) AS BIGINT) AS abono
FROM vista_contabilidad
WHERE upper(nomctamayorfijo) LIKE 'DEP ACUM%' AND year(fecha) = :pEjercicio AND tipopoliza <> 'Cierre Anual'
GROUP BY month(fecha))"),
           {{"pEjercicio", v(p.ejercicio)}}, "abono", c.depreciacion);
}

// Pointers into the caller's result let Figuras and FigurasMoral, two different types, share
// leeCreditos. Both callers fill it by position, so reordering these members would silently swap
// figures.
struct Creditos {
    Mensual *isrPagado, *ideRetenido, *isrRetenido, *subsidio;
};

// The running-total credits: provisional payments, withholdings, subsidy;
// the ISR withheld by the customers on the basis asked.
// `retIsrCobrado`: the customers' withholdings of the statement basis when
// the income read already gave them.
void leeCreditos(const Peticion &p, const Creditos &c, QStringList &notas, Comunes &comunes,
                 const Mensual *retIsrCobrado = nullptr) {
    leeComunes(p, comunes);
    notas << comunes.notas;
    *c.isrPagado = comunes.isrPagado;
    *c.ideRetenido = comunes.ideRetenido;
    *c.isrRetenido = comunes.retBancos;
    *c.subsidio = comunes.subsidio;
    // isrRetenido already holds what the banks withheld, and the customers' part goes on top: 100
    // from banks and 250 from customers in May give 350. On the statement basis that part comes
    // from the income read, repeated only if the caller has not done it; otherwise it comes from
    // the ISR advances account.
    if (p.edoCta && retIsrCobrado)
        for (int m = 1; m <= 12; ++m) c.isrRetenido->suma(m, retIsrCobrado->v[size_t(m)]);
    else if (p.edoCta)
        leeCobros(p, nullptr, c.isrRetenido);
    else
        leeColumna(conta->IngCobCtas,
                   {{"pIDCuentaContable", v(p.cuentas.anticiposISR)}, {"pEjercicio", v(p.ejercicio)}}, "importereal",
                   *c.isrRetenido);
}

void leeDevoluciones(const Peticion &p, Mensual &destino) {
    // Two columns of the same row are added, taxed and exempt, so this calls recorreMeses
    // directly; leeColumna takes just one.
    recorreMeses(conta->DevolucionesVta,
                 {{"pEjercicio", v(p.ejercicio)}, {"pIDEmpresa", v(p.idEmpresa)}, {"pIDSucursal", v(p.idSucursal)}},
                 [&](int mes) {
                     destino.suma(
                         mes, importe(conta->DevolucionesVta, "gravado") + importe(conta->DevolucionesVta, "exento"));
                 });
}

}  // namespace

int consultasLeidas() {
    return consultas_;
}

// Accounts are found by their fixed names. For salaries, social security and the subsidy, the
// readers take an id of 0 or less as not found and leave a note.
Cuentas Cuentas::deLaEmpresa() {
    Cuentas c;
    c.ventas = func->IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
    c.gananciaCambiaria = func->IDCuentaPorNomFijo(QStringLiteral("GANANCIA CAMBIARIA"));
    c.bancos = func->IDCuentaPorNomFijo(QStringLiteral("BANCOS"));
    c.rendimientos = func->IDCuentaPorNomFijo(QStringLiteral("RENDIMIENTOS"));
    c.perdidaCambiaria = func->IDCuentaPorNomFijo(QStringLiteral("PERDIDA CAMBIARIA"));
    c.otrosIngresos = func->IDCuentaPorNomFijo(QStringLiteral("OTROS INGRESOS"));
    c.sueldos = func->IDCuentaPorNomFijo(QStringLiteral("SUELDOS Y SALARIOS GRAVADOS"));
    c.imss = func->IDCuentaPorNomFijo(QStringLiteral("APORTACION DE IMSS E INFONAVIT"));
    // A subaccount takes two steps, since it is looked for under the id of its parent account.
    c.anticiposISR = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS")),
                                                 QStringLiteral("Anticipos ISR"));
    c.subsidio = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("SUBSIDIO AL EMPLEO")),
                                             QStringLiteral("Subsidio al empleo"));
    return c;
}

Figuras leeFiguras(const Peticion &p, QStringList &notas, Comunes *comunes) {
    consultas_ = 0;
    // Without a shared Comunes this empty one serves for a single call, and everything is read.
    Comunes propias;
    Comunes &com = comunes ? *comunes : propias;
    Figuras f;
    const Params empresa{
        {"pEjercicio", v(p.ejercicio)}, {"pIDEmpresa", v(p.idEmpresa)}, {"pIDSucursal", v(p.idSucursal)}};
    // Filled on both bases, but leeCreditos uses it only on the statement basis.
    Mensual retIsrCobrado;
    leeCobros(p, &f, &retIsrCobrado);
    // One query serves gains and losses, run once per account; recorreMeses closes it between the
    // two.
    db::Query &ganPer = p.edoCta ? conta->GanPerCambEdoCta : conta->GanPerCambCHGira;
    leeColumna(ganPer, {{"pIDCtaGanPerdCambiaria", v(p.cuentas.gananciaCambiaria)}, {"pEjercicio", v(p.ejercicio)}},
               "saldo", f.ganancia);
    leeColumna(ganPer, {{"pIDCtaGanPerdCambiaria", v(p.cuentas.perdidaCambiaria)}, {"pEjercicio", v(p.ejercicio)}},
               "saldo", f.perdida);
    leeColumna(p.edoCta ? conta->AnticipoCteEdoCta : conta->AnticipoCte, empresa, "importereal", f.anticipoCte);
    leeDevoluciones(p, f.devoluciones);
    leeColumna(p.edoCta ? conta->AnticiposProvEdoCta : conta->AnticiposProv, empresa, "importereal", f.anticipoProv);
    if (p.edoCta) {
        // One read of the cheques on the statement, by expense group.
        db::Query &q = conta->ChequesEdoCtaSinAnti;
        recorreMeses(q, empresa, [&](int mes) {
            f.costos.suma(mes, importe(q, "costos"));
            // Three groups end in the one expense figure: 100 of gastos, 20 of gastosfin and 5 of
            // otrosgastos give 125.
            f.gastos.suma(mes, importe(q, "gastos") + importe(q, "gastosfin") + importe(q, "otrosgastos"));
            f.sueldos.suma(mes, importe(q, "sueldos"));
            f.imss.suma(mes, importe(q, "imsseinf"));
        });
        f.gastosTodoMes = true;
    } else {
        leeColumna(conta->MercPag, {{"pEjercicio", v(p.ejercicio)}}, "importereal", f.costos);
        leeColumna(conta->DeducPag, {{"pEjercicio", v(p.ejercicio)}}, "importereal", f.gastos);
        // %1 takes a view name written in this function, as a name cannot be bound; account and
        // year go in as parameters.
        const QString pagados = QStringLiteral(R"(SELECT mes, CAST(SUM(importereal) AS BIGINT) AS importereal
FROM %1
WHERE idctamayor = :pIDCtaMayor AND ejercicio = :pEjercicio
GROUP BY mes)");
        // Without the account the query is skipped: the flag stays false, the months get nothing
        // and a note says why. Social security below follows the same pattern.
        f.conSueldos = p.cuentas.sueldos > 0;
        if (f.conSueldos)
            leeSql(pagados.arg(QStringLiteral("vista_sueldos_pagados")),
                   {{"pIDCtaMayor", v(p.cuentas.sueldos)}, {"pEjercicio", v(p.ejercicio)}}, "importereal", f.sueldos);
        else
            notas << QStringLiteral("No se encontró la cuenta: SUELDOS Y SALARIOS GRAVADOS. ");
        f.conImss = p.cuentas.imss > 0;
        if (f.conImss)
            leeSql(pagados.arg(QStringLiteral("vista_ssinfo_pagados")),
                   {{"pIDCtaMayor", v(p.cuentas.imss)}, {"pEjercicio", v(p.ejercicio)}}, "importereal", f.imss);
        else
            notas << QStringLiteral("No se encuentra la cuenta de mayor: APORTACION DE IMSS E INFONAVIT. ");
    }
    leeDepreciacion(p, com);
    f.depreciacion = com.depreciacion;
    // The copy brings along the read mark in place 0. It is cleared in the result, while `com`
    // keeps its own for the next run.
    f.depreciacion.hay[0] = false;
    leeCreditos(p, {&f.isrPagado, &f.ideRetenido, &f.isrRetenido, &f.subsidio}, notas, com, &retIsrCobrado);
    return f;
}

FigurasMoral leeFigurasMoral(const Peticion &p, QStringList &notas, Comunes *comunes) {
    consultas_ = 0;
    Comunes propias;
    Comunes &com = comunes ? *comunes : propias;
    // These three have a flag of their own because leeComunes does not read them; a second call
    // with the same Comunes, for instance on the other basis, takes them from memory.
    if (!com.leidasMoral) {
        com.leidasMoral = true;
        leeColumna(conta->IngresosFacMes, {{"pIDCtaMayor", v(p.cuentas.ventas)}, {"pEjercicio", v(p.ejercicio)}},
                   "importereal", com.facturado);
        leeColumna(conta->IngresosMayMes, {{"pEjercicio", v(p.ejercicio)}, {"pIDCtaMayor", v(p.cuentas.rendimientos)}},
                   "saldo", com.rendimientos);
        leeColumna(conta->IngresosMayMes, {{"pEjercicio", v(p.ejercicio)}, {"pIDCtaMayor", v(p.cuentas.otrosIngresos)}},
                   "saldo", com.otros);
    }
    FigurasMoral f;
    f.facturado = com.facturado;
    f.rendimientos = com.rendimientos;
    f.otros = com.otros;
    // Returns are read on the statement basis only; otherwise the figure stays as constructed.
    if (p.edoCta) leeDevoluciones(p, f.devoluciones);
    // No income read took place here, so no customer withholdings are passed and leeCreditos reads
    // them itself.
    leeCreditos(p, {&f.isrPagado, &f.ideRetenido, &f.isrRetenido, &f.subsidio}, notas, com);
    return f;
}

std::vector<Tarifa> leeTarifas(int ejercicio) {
    // No order is asked for, so a caller cannot count on the brackets coming by rising lower
    // limit. A year without tables gives an empty vector.
    db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT tipotabla, fecha, limiteinferior, cuotafija, porcentaje FROM vista_ispt_impuesto "
                       "WHERE year(fecha) = :pEjercicio"));
    q.bind(QStringLiteral("pEjercicio"), ejercicio);
    std::vector<Tarifa> t;
    // The percentage goes through Currency like the amounts, so it carries the same integer scale
    // and has to be scaled back when applied.
    for (q.open(); !q.eof(); q.next())
        t.push_back({q.field(QStringLiteral("tipotabla")).asString(), q.field(QStringLiteral("fecha")).asDate(),
                     importe(q, "limiteinferior"), importe(q, "cuotafija"), importe(q, "porcentaje")});
    return t;
}

}  // namespace qv::taxes::isr
