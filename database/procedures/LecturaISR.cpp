#include "database/procedures/LecturaISR.h"

#include "database/procedures/AvanceCalculo.h"
#include "database/procedures/ConsultasImpuestos.h"
#include "database/procedures/IVAFlujo.h"
#include "platform/db/Query.h"

#include <QDate>

#include <initializer_list>
#include <memory>
#include <utility>

namespace qv::taxes::isr {

namespace {

int consultasIsr_ = 0;

using ParamsIsr = std::initializer_list<std::pair<const char *, QVariant>>;

// Opens a yearly query (one row per month in its "mes" column) and hands
// each month's row to `fila`.
template <class F>
void recorreMesesIsr(db::Query &q, ParamsIsr params, F &&fila) {
    q.close();
    for (const auto &[nombre, valor] : params) q.bind(QString::fromLatin1(nombre), valor);
    ++consultasIsr_;
    for (q.open(); !q.eof(); q.next()) {
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        if (mes >= 1 && mes <= 12) fila(mes);
    }
    q.close();
}

qint64 importeIsr(const db::Query &q, const char *columna) {
    return q.field(QString::fromLatin1(columna)).asCurrency().raw();
}

// Reads one column of a yearly query into a month figure.
void leeColumnaIsr(db::Query &q, ParamsIsr params, const char *columna, Mensual &destino) {
    recorreMesesIsr(q, params, [&](int mes) { destino.suma(mes, importeIsr(q, columna)); });
}

// The grouped forms of the monthly figures (salaries, social security,
// depreciation, employment subsidy): the same views and filters, the whole
// year in one read.
void leeSqlIsr(db::Connection &conn, const QString &sql, ParamsIsr params, const char *columna, Mensual &destino) {
    db::Query q(conn, sql);
    leeColumnaIsr(q, params, columna, destino);
}

// A query over one of the tax reads' texts, on the request's connection.
std::unique_ptr<db::Query> consultaIsr(const Peticion &p, QString procedures::consultas::SqlImpuestos::*sql) {
    return std::make_unique<db::Query>(*p.conn, procedures::consultas::impuestos(p.conn->engine()).*sql);
}
using S = procedures::consultas::SqlImpuestos;

QVariant enteroIsr(int i) {
    return QVariant(i);
}

// A yearly read over the accounts of a major account: the accounts of the
// company's and branch's chart read first, then `texto` over that list
// (planned for it at each run on PostgreSQL).  No account, no rows.
void leeCuentasIsr(const Peticion &p, int idMayor, QString (*texto)(const QString &), ParamsIsr params,
                   const char *columna, Mensual &destino) {
    namespace c = procedures::consultas;
    std::vector<int> cuentas;
    db::Query lista(*p.conn, c::cuentasDeMayorEn());
    lista.bind(QStringLiteral("pIDEmpresa"), p.idEmpresa)
        .bind(QStringLiteral("pIDSucursal"), p.idSucursal)
        .bind(QStringLiteral("pIDCtaMayor"), idMayor);
    for (lista.open(); !lista.eof(); lista.next())
        cuentas.push_back(lista.field(QStringLiteral("idcuentacontable")).asInteger());
    lista.close();
    ++consultasIsr_;
    if (cuentas.empty()) return;
    db::Query q(*p.conn, texto(c::enCuentas(p.conn->engine(), qsizetype(cuentas.size()))));
    c::bindCuentas(q, cuentas);
    leeColumnaIsr(q, params, columna, destino);
}

// The collections of one basis as the ISR reads them: taxed and exempt
// income, and the ISR withheld.
void sumaCobrosIsr(const std::vector<procedures::ivaflujo::Renglon> &renglones, Mensual *gravado, Mensual *exento,
                   Mensual *retIsr) {
    using namespace procedures::ivaflujo;
    const auto meses = porMes(renglones);
    for (int m = 1; m <= 12; ++m) {
        const auto &c = meses[size_t(m)].cobros;
        if (gravado) {
            // 0 % and exempt lines are the exempt income, every other rate
            // the taxed, as the IVA computation splits them.
            gravado->suma(m, c[T16].base + c[T10].base + c[T11].base + c[T8].base + c[Otra].base);
            exento->suma(m, c[T0].base + c[Exento].base);
        }
        if (retIsr) {
            qint64 r = 0;
            for (const Importes &i : c) r += i.retIsr;
            retIsr->suma(m, r);
        }
    }
}

procedures::ivaflujo::Periodo periodoIsr(const Peticion &p) {
    procedures::ivaflujo::Periodo periodo;
    periodo.idEmpresa = p.idEmpresa;
    periodo.idSucursal = p.idSucursal;
    periodo.ejercicio = p.ejercicio;
    periodo.base = p.edoCta ? procedures::ivaflujo::Base::EdoCta : procedures::ivaflujo::Base::Registro;
    periodo.lados = procedures::ivaflujo::Lados::Cobros;
    periodo.sinIva = true;
    return periodo;
}

// Income collected, taxed and exempt, and the ISR the customers withheld,
// from the IVA computation's cash-basis read.  With `comunes` both bases
// are read together the first time and kept for the other.
void leeCobrosIsr(const Peticion &p, Figuras *f, Mensual *retIsr, Comunes *comunes = nullptr) {
    if (!comunes) {
        ++consultasIsr_;
        // The withholdings alone need no rate split.
        procedures::ivaflujo::Periodo periodo = periodoIsr(p);
        periodo.sinTasas = !f;
        sumaCobrosIsr(procedures::ivaflujo::lee(*p.conn, periodo), f ? &f->gravado : nullptr, f ? &f->exento : nullptr,
                      retIsr);
        return;
    }
    if (!comunes->leidosCobros) {
        comunes->leidosCobros = true;
        ++consultasIsr_;
        const auto dos = procedures::ivaflujo::leeCobrosDosBases(*p.conn, periodoIsr(p));
        for (int edo : {0, 1})
            sumaCobrosIsr(edo ? dos.edoCta : dos.registro, &comunes->gravado[size_t(edo)],
                          &comunes->exento[size_t(edo)], &comunes->retIsrCobros[size_t(edo)]);
    }
    const size_t b = p.edoCta ? 1 : 0;
    if (f) {
        f->gravado = comunes->gravado[b];
        f->exento = comunes->exento[b];
    }
    if (retIsr) *retIsr = comunes->retIsrCobros[b];
}

// The figures of both bases, read once per run.
void leeComunesIsr(const Peticion &p, Comunes &c) {
    if (c.leidas) return;
    c.leidas = true;
    const ParamsIsr empresa{{"pEjercicio", enteroIsr(p.ejercicio)},
                            {"pIDEmpresa", enteroIsr(p.idEmpresa)},
                            {"pIDSucursal", enteroIsr(p.idSucursal)}};
    auto pagos = [&](const char *tipo, Mensual &destino) {
        const auto pagosProv = consultaIsr(p, &S::PagosProvPag);
        db::Query &q = *pagosProv;
        q.bind(QStringLiteral("pTipoImpuesto"), QString::fromLatin1(tipo));
        leeColumnaIsr(q, empresa, "cantidadpagadareal", destino);
    };
    pagos("ISR", c.isrPagado);
    pagos("IDE", c.ideRetenido);
    pagos("Ret. ISR Bancos", c.retBancos);
    if (p.cuentas.subsidio <= 0) c.notas << QStringLiteral("No se encuentra la subcuenta: Subsidio al empleo. ");
    leeSqlIsr(*p.conn, QStringLiteral(R"(SELECT nom.mes AS mes, CAST(SUM(conta.importe) AS BIGINT) AS importe
FROM vista_contabilidad conta
JOIN vista_nominas_datos_principales nom ON conta.iddocumento = nom.idnomina
WHERE conta.documento = 'Nom' AND conta.iddocumentoref = 0 AND conta.documentoref = ''
  AND nom.ejercicio = :pEjercicio AND nom.idempresa = :pIDEmpresa AND nom.idsucursal = :pIDSucursal
  AND conta.idcuentacontable = :pIDCuentaContable
GROUP BY nom.mes)"),
              {{"pEjercicio", enteroIsr(p.ejercicio)},
               {"pIDEmpresa", enteroIsr(p.idEmpresa)},
               {"pIDSucursal", enteroIsr(p.idSucursal)},
               {"pIDCuentaContable", enteroIsr(std::max(0, p.cuentas.subsidio))}},
              "importe", c.subsidio);
}

void leeDepreciacionIsr(const Peticion &p, Comunes &c) {
    if (c.depreciacion.hay[0]) return;
    c.depreciacion.hay[0] = true;  // read (month 0 is never a month)
    // The accumulated depreciation accounts (major account "DEP ACUM...") of
    // the company's and branch's chart are resolved first, then their
    // movements of the year.
    const QString cuentas = QStringLiteral(
        "SELECT cd.idcuentacontable FROM \"catalogo cuentas contables\" cd "
        "LEFT JOIN \"catalogo cuentas contables\" md ON md.idcuentacontable = cd.idctamayor AND cd.esctamayor = 0 "
        "WHERE cd.idempresa = :pIDEmpresa AND cd.idsucursal = :pIDSucursal AND upper(CASE WHEN cd.esctamayor = 1 "
        "THEN cd.nomcuentafijo ELSE COALESCE(md.nomcuentafijo, '') END) LIKE 'DEP ACUM%'");
    leeSqlIsr(*p.conn,
              QStringLiteral(R"(SELECT month(fecha) AS mes, CAST(SUM(abono) AS BIGINT) AS abono
FROM %1 m
WHERE tipopoliza <> 'Cierre Anual'
GROUP BY month(fecha))")
                  .arg(procedures::consultas::movimientosDe(
                      cuentas, QStringLiteral("co.fecha >= :pDesde AND co.fecha < :pHasta"))),
              {{"pDesde", QVariant(QDate(p.ejercicio, 1, 1))},
               {"pHasta", QVariant(QDate(p.ejercicio + 1, 1, 1))},
               {"pIDEmpresa", enteroIsr(p.idEmpresa)},
               {"pIDSucursal", enteroIsr(p.idSucursal)}},
              "abono", c.depreciacion);
}

struct CreditosIsr {
    Mensual *isrPagado, *ideRetenido, *isrRetenido, *subsidio;
};

// The running-total credits: provisional payments, withholdings, subsidy;
// the ISR withheld by the customers on the basis asked.
// `retIsrCobrado`: the customers' withholdings of the statement basis when
// the income read already gave them.
void leeCreditosIsr(const Peticion &p, const CreditosIsr &c, QStringList &notas, Comunes &comunes,
                    const Mensual *retIsrCobrado = nullptr) {
    leeComunesIsr(p, comunes);
    notas << comunes.notas;
    *c.isrPagado = comunes.isrPagado;
    *c.ideRetenido = comunes.ideRetenido;
    *c.isrRetenido = comunes.retBancos;
    *c.subsidio = comunes.subsidio;
    if (p.edoCta && retIsrCobrado)
        for (int m = 1; m <= 12; ++m) c.isrRetenido->suma(m, retIsrCobrado->v[size_t(m)]);
    else if (p.edoCta)
        leeCobrosIsr(p, nullptr, c.isrRetenido);
    else if (p.cuentas.anticiposISR > 0) {  // without the subaccount nothing was withheld on it
        const auto cobrado = consultaIsr(p, &S::IngCobCtas);
        leeColumnaIsr(
            *cobrado,
            {{"pIDCuentaContable", enteroIsr(p.cuentas.anticiposISR)}, {"pEjercicio", enteroIsr(p.ejercicio)}},
            "importereal", *c.isrRetenido);
    }
}

// The returns are dated by their registration on both bases.
void leeDevolucionesIsr(const Peticion &p, Comunes &c, Mensual &destino) {
    if (c.leidasDevoluciones) {
        destino = c.devoluciones;
        return;
    }
    c.leidasDevoluciones = true;
    const auto devoluciones = consultaIsr(p, &S::DevolucionesVta);
    recorreMesesIsr(*devoluciones,
                    {{"pEjercicio", enteroIsr(p.ejercicio)},
                     {"pIDEmpresa", enteroIsr(p.idEmpresa)},
                     {"pIDSucursal", enteroIsr(p.idSucursal)}},
                    [&](int mes) {
                        destino.suma(mes, importeIsr(*devoluciones, "gravado") + importeIsr(*devoluciones, "exento"));
                    });
    c.devoluciones = destino;
}

}  // namespace

int consultasLeidas() {
    return consultasIsr_;
}

Cuentas cuentasDe(db::Connection &conn, int idEmpresa, int idSucursal) {
    // Major accounts by their fixed name without regard to case, subaccounts
    // by their major account and fixed name, in the company and branch.
    auto id = [&](const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> params) {
        db::Query q(conn, sql);
        q.bind(QStringLiteral("e"), idEmpresa).bind(QStringLiteral("s"), idSucursal);
        for (const auto &[nombre, valor] : params) q.bind(QString::fromLatin1(nombre), valor);
        q.open();
        return q.eof() ? 0 : q.field(QStringLiteral("idcuentacontable")).asInteger();
    };
    auto mayor = [&](const char *nombre) {
        return id(QStringLiteral("SELECT idcuentacontable FROM vista_cuentas_contables WHERE idempresa = :e "
                                 "AND idsucursal = :s AND esctamayor = 1 AND esctatitulo = 0 "
                                 "AND UPPER(nomcuentafijo) = UPPER(:n) ORDER BY idcuentacontable LIMIT 1"),
                  {{"n", QString::fromUtf8(nombre)}});
    };
    auto sub = [&](int idMayor, const char *nombre) {
        return id(QStringLiteral("SELECT idcuentacontable FROM vista_cuentas_contables WHERE idempresa = :e "
                                 "AND idsucursal = :s AND esctamayor = 0 AND esctatitulo = 0 AND idctamayor = :m "
                                 "AND nomcuentafijo = :n ORDER BY idcuentacontable LIMIT 1"),
                  {{"m", idMayor}, {"n", QString::fromUtf8(nombre)}});
    };
    Cuentas c;
    c.ventas = mayor("VENTAS");
    c.gananciaCambiaria = mayor("GANANCIA CAMBIARIA");
    c.bancos = mayor("BANCOS");
    c.rendimientos = mayor("RENDIMIENTOS");
    c.perdidaCambiaria = mayor("PERDIDA CAMBIARIA");
    c.otrosIngresos = mayor("OTROS INGRESOS");
    c.sueldos = mayor("SUELDOS Y SALARIOS GRAVADOS");
    c.imss = mayor("APORTACION DE IMSS E INFONAVIT");
    c.anticiposISR = sub(mayor("ANTICIPOS DE IMPUESTOS"), "Anticipos ISR");
    c.subsidio = sub(mayor("SUBSIDIO AL EMPLEO"), "Subsidio al empleo");
    return c;
}

Figuras leeFiguras(const Peticion &p, QStringList &notas, Comunes *comunes) {
    consultasIsr_ = 0;
    Comunes propias;
    Comunes &com = comunes ? *comunes : propias;
    Figuras f;
    const ParamsIsr empresa{{"pEjercicio", enteroIsr(p.ejercicio)},
                            {"pIDEmpresa", enteroIsr(p.idEmpresa)},
                            {"pIDSucursal", enteroIsr(p.idSucursal)}};
    Mensual retIsrCobrado;
    // Each group of reads a step of the progress a window shows.
    procedures::PasosCalculo pasos(5);
    leeCobrosIsr(p, &f, &retIsrCobrado, comunes);
    pasos.avanza();
    const auto consultaGanPer = consultaIsr(p, p.edoCta ? &S::GanPerCambEdoCta : &S::GanPerCambCHGira);
    db::Query &ganPer = *consultaGanPer;
    leeColumnaIsr(
        ganPer,
        {{"pIDCtaGanPerdCambiaria", enteroIsr(p.cuentas.gananciaCambiaria)}, {"pEjercicio", enteroIsr(p.ejercicio)}},
        "saldo", f.ganancia);
    leeColumnaIsr(
        ganPer,
        {{"pIDCtaGanPerdCambiaria", enteroIsr(p.cuentas.perdidaCambiaria)}, {"pEjercicio", enteroIsr(p.ejercicio)}},
        "saldo", f.perdida);
    leeColumnaIsr(*consultaIsr(p, p.edoCta ? &S::AnticipoCteEdoCta : &S::AnticipoCte), empresa, "importereal",
                  f.anticipoCte);
    leeDevolucionesIsr(p, com, f.devoluciones);
    leeColumnaIsr(*consultaIsr(p, p.edoCta ? &S::AnticiposProvEdoCta : &S::AnticiposProv), empresa, "importereal",
                  f.anticipoProv);
    pasos.avanza();
    if (p.edoCta) {
        // One read of the cheques on the statement, by expense group.
        const auto cheques = consultaIsr(p, &S::ChequesEdoCtaSinAnti);
        db::Query &q = *cheques;
        recorreMesesIsr(q, empresa, [&](int mes) {
            f.costos.suma(mes, importeIsr(q, "costos"));
            f.gastos.suma(mes, importeIsr(q, "gastos") + importeIsr(q, "gastosfin") + importeIsr(q, "otrosgastos"));
            f.sueldos.suma(mes, importeIsr(q, "sueldos"));
            f.imss.suma(mes, importeIsr(q, "imsseinf"));
        });
        f.gastosTodoMes = true;
    } else {
        // Goods and the other deductions paid, in one read.
        const auto mercDeduc = consultaIsr(p, &S::MercDeducPag);
        db::Query &q = *mercDeduc;
        recorreMesesIsr(q, empresa, [&](int mes) {
            if (q.field(QStringLiteral("hayc")).asInteger() > 0) f.costos.suma(mes, importeIsr(q, "costos"));
            if (q.field(QStringLiteral("hayg")).asInteger() > 0) f.gastos.suma(mes, importeIsr(q, "gastos"));
        });
        const QString pagados = QStringLiteral(R"(SELECT mes, CAST(SUM(importereal) AS BIGINT) AS importereal
FROM %1
WHERE idctamayor = :pIDCtaMayor AND ejercicio = :pEjercicio AND idempresa = :pIDEmpresa
  AND idsucursal = :pIDSucursal
GROUP BY mes)");
        // A missing account leaves its row empty, with its note.
        auto pagadosDe = [&](const char *vista, int cuenta, Mensual &destino, const char *nota) {
            if (cuenta <= 0) {
                notas << QString::fromUtf8(nota);
                return false;
            }
            leeSqlIsr(*p.conn, pagados.arg(QLatin1String(vista)),
                      {{"pIDCtaMayor", enteroIsr(cuenta)},
                       {"pEjercicio", enteroIsr(p.ejercicio)},
                       {"pIDEmpresa", enteroIsr(p.idEmpresa)},
                       {"pIDSucursal", enteroIsr(p.idSucursal)}},
                      "importereal", destino);
            return true;
        };
        f.conSueldos = pagadosDe("vista_sueldos_pagados", p.cuentas.sueldos, f.sueldos,
                                 "No se encontró la cuenta: SUELDOS Y SALARIOS GRAVADOS. ");
        f.conImss = pagadosDe("vista_ssinfo_pagados", p.cuentas.imss, f.imss,
                              "No se encuentra la cuenta de mayor: APORTACION DE IMSS E INFONAVIT. ");
    }
    pasos.avanza();
    leeDepreciacionIsr(p, com);
    f.depreciacion = com.depreciacion;
    f.depreciacion.hay[0] = false;
    pasos.avanza();
    leeCreditosIsr(p, {&f.isrPagado, &f.ideRetenido, &f.isrRetenido, &f.subsidio}, notas, com, &retIsrCobrado);
    pasos.avanza();
    return f;
}

FigurasMoral leeFigurasMoral(const Peticion &p, QStringList &notas, Comunes *comunes) {
    consultasIsr_ = 0;
    Comunes propias;
    Comunes &com = comunes ? *comunes : propias;
    if (!com.leidasMoral) {
        com.leidasMoral = true;
        // The year as dates: its first day and the first of the next.
        const QVariant desde(QDate(p.ejercicio, 1, 1)), hasta(QDate(p.ejercicio + 1, 1, 1));
        const ParamsIsr anio{{"pDesde", desde}, {"pHasta", hasta}};
        leeCuentasIsr(p, p.cuentas.ventas, &procedures::consultas::ingresosFacturados, anio, "importereal",
                      com.facturado);
        leeCuentasIsr(p, p.cuentas.rendimientos, &procedures::consultas::ingresosMayor, anio, "saldo",
                      com.rendimientos);
        leeCuentasIsr(p, p.cuentas.otrosIngresos, &procedures::consultas::ingresosMayor, anio, "saldo", com.otros);
    }
    procedures::PasosCalculo pasos(2);
    pasos.avanza();
    FigurasMoral f;
    f.facturado = com.facturado;
    f.rendimientos = com.rendimientos;
    f.otros = com.otros;
    if (p.edoCta) leeDevolucionesIsr(p, com, f.devoluciones);
    leeCreditosIsr(p, {&f.isrPagado, &f.ideRetenido, &f.isrRetenido, &f.subsidio}, notas, com);
    pasos.avanza();
    return f;
}

std::vector<Tarifa> leeTarifas(db::Connection &conn, int ejercicio) {
    db::Query q(
        conn, QStringLiteral("SELECT tipotabla, fecha, limiteinferior, cuotafija, porcentaje FROM vista_ispt_impuesto "
                             "WHERE year(fecha) = :pEjercicio"));
    q.bind(QStringLiteral("pEjercicio"), ejercicio);
    std::vector<Tarifa> t;
    for (q.open(); !q.eof(); q.next())
        t.push_back({q.field(QStringLiteral("tipotabla")).asString(), q.field(QStringLiteral("fecha")).asDate(),
                     importeIsr(q, "limiteinferior"), importeIsr(q, "cuotafija"), importeIsr(q, "porcentaje")});
    return t;
}

}  // namespace qv::taxes::isr
