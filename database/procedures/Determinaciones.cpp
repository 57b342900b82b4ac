// The monthly figures of the provisional-payment determinations of ISR and
// IETU, laid out over the same reads and arithmetic as the cash-basis tax
// reports (LecturaISR, CalculoISR, CalculoIETU), so a determination and its
// report agree for the same books; each month flagged when it already has
// an authorised declaration and whether its amount differs.
#include "database/procedures/Determinaciones.h"

#include "database/procedures/CalculoIETU.h"
#include "database/procedures/LecturaISR.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/money/Currency.h"

#include <algorithm>
#include <array>

namespace qv::procedures {

namespace isr = qv::taxes::isr;
namespace ietu = qv::ietu;

// What one computation of both bases has read, for the request it was read
// for: the first call of the computation sets the request.
struct AmbasBases::Lecturas {
    bool tomada = false;
    db::Connection *conn = nullptr;
    int idEmpresa = 0, idSucursal = 0, ejercicio = 0;
    isr::Comunes isr;
    bool hayIETU = false;
    ietu::Datos ietuCheque, ietuEdoCta;
};

namespace {
thread_local AmbasBases::Lecturas *lecturasAbiertas = nullptr;
}  // namespace

AmbasBases::AmbasBases() : lecturas_(std::make_unique<Lecturas>()), anterior_(lecturasAbiertas) {
    lecturasAbiertas = lecturas_.get();
}

AmbasBases::~AmbasBases() {
    lecturasAbiertas = anterior_;
}

namespace {

using K = db::ParamKind;

const std::vector<db::ProcParam> kParametrosDeterminacion = {{"pIDEmpresa", K::Int64}, {"pIDSucursal", K::Int64},
                                                             {"pEjercicio", K::Int64}, {"pMesIni", K::Int64},
                                                             {"pMesFin", K::Int64},    {"pEsEdoCta", K::Boolean}};

// The open computation's reads when they answer this request (the first
// call of the computation takes them for its request); none otherwise.
AmbasBases::Lecturas *compartidas(db::Connection &conn, int idEmpresa, int idSucursal, int ejercicio) {
    AmbasBases::Lecturas *l = lecturasAbiertas;
    if (!l) return nullptr;
    if (!l->tomada) {
        l->tomada = true;
        l->conn = &conn;
        l->idEmpresa = idEmpresa;
        l->idSucursal = idSucursal;
        l->ejercicio = ejercicio;
        return l;
    }
    const bool misma =
        l->conn == &conn && l->idEmpresa == idEmpresa && l->idSucursal == idSucursal && l->ejercicio == ejercicio;
    return misma ? l : nullptr;
}

// A wrong month range: nothing is computed.
constexpr int kMesesInvalidos = -1;

struct Peticion {
    int idEmpresa = 0, idSucursal = 0, ejercicio = 0, mesIni = 0, mesFin = 0;
    bool edoCta = false;
};

bool leePeticion(db::ProcContext &ctx, Peticion &p) {
    p.idEmpresa = ctx.integer(QStringLiteral("pIDEmpresa"));
    p.idSucursal = ctx.integer(QStringLiteral("pIDSucursal"));
    p.ejercicio = ctx.integer(QStringLiteral("pEjercicio"));
    p.mesIni = ctx.integer(QStringLiteral("pMesIni"));
    p.mesFin = ctx.integer(QStringLiteral("pMesFin"));
    p.edoCta = ctx.boolean(QStringLiteral("pEsEdoCta"));
    return p.mesIni >= 1 && p.mesFin <= 12 && p.mesIni <= p.mesFin;
}

// The company's person type and whether it is a REPSICO company.
struct Persona {
    bool fisica = false, repsico = false;
};
Persona personaDe(db::Connection &conn, int idEmpresa) {
    db::Query q(conn, QStringLiteral("SELECT tipopersona, esrepsico FROM empresas WHERE idempresa = :e"));
    q.bind(QStringLiteral("e"), idEmpresa);
    q.open();
    Persona p;
    if (q.eof()) return p;
    p.fisica = q.field(QStringLiteral("tipopersona"))
                   .asString()
                   .trimmed()
                   .compare(QStringLiteral("Física"), Qt::CaseInsensitive) == 0;
    p.repsico = !p.fisica && q.field(QStringLiteral("esrepsico")).asBoolean();
    return p;
}

// A year balance of the company and branch (a coefficient, a credit), 0 when
// the year has none or it is not above 0.
qint64 saldoEjercicio(db::Connection &conn, const Peticion &p, const QString &tipoSaldo) {
    db::Query q(conn,
                QStringLiteral("SELECT saldo FROM vista_saldos_ejercicio WHERE idempresa = :e AND idsucursal = "
                               ":s AND ejercicio = :y AND tiposaldo = :t ORDER BY idsaldoejercicio DESC LIMIT 1"));
    q.bind(QStringLiteral("e"), p.idEmpresa)
        .bind(QStringLiteral("s"), p.idSucursal)
        .bind(QStringLiteral("y"), p.ejercicio)
        .bind(QStringLiteral("t"), tipoSaldo);
    q.open();
    if (q.eof()) return 0;
    return std::max<qint64>(0, q.field(QStringLiteral("saldo")).asCurrency().raw());
}

// The newest yearly rate of a year not after the one asked, in percent
// (ten-thousandths); -1 % when there is none.
qint64 porcentajeAnual(db::Connection &conn, const QString &tipo, int ejercicio) {
    db::Query q(conn, QStringLiteral("SELECT porcentaje FROM vista_porcentajes_anuales WHERE ejercicio <= :y "
                                     "AND tipoporcentaje = :t ORDER BY ejercicio DESC LIMIT 1"));
    q.bind(QStringLiteral("y"), ejercicio).bind(QStringLiteral("t"), tipo);
    q.open();
    if (q.eof() || q.field(QStringLiteral("porcentaje")).isNull()) return -Currency::Scale;
    return q.field(QStringLiteral("porcentaje")).asCurrency().raw();
}

// What the authorised declarations of one kind already paid per month of
// the company, branch and year: normal and complementary summed.
struct Declarado {
    bool hay = false;
    qint64 pagado = 0;
};
std::array<Declarado, 13> declaradosDe(db::Connection &conn, const Peticion &p, const QString &nomFijo) {
    db::Query q(conn, QStringLiteral("SELECT d.mes, CAST(SUM(d.cantidadapagar) AS BIGINT) AS pagado "
                                     "FROM declaraciones d JOIN \"declaraciones catalogo\" c "
                                     "ON c.iddeclaracioncatalogo = d.iddeclaracioncatalogo "
                                     "WHERE c.nomdeclaracionfijo = :n AND d.idempresa = :e AND d.idsucursal = :s "
                                     "AND d.ejercicio = :y AND d.autorizado = 1 GROUP BY d.mes"));
    q.bind(QStringLiteral("n"), nomFijo)
        .bind(QStringLiteral("e"), p.idEmpresa)
        .bind(QStringLiteral("s"), p.idSucursal)
        .bind(QStringLiteral("y"), p.ejercicio);
    std::array<Declarado, 13> r{};
    for (q.open(); !q.eof(); q.next()) {
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        if (mes < 1 || mes > 12) continue;
        r[size_t(mes)] = {true, q.field(QStringLiteral("pagado")).asCurrency().raw()};
    }
    return r;
}

// Whole pesos, half away from zero: the declarations are filed in pesos.
qint64 pesos(qint64 importe) {
    return Currency::fromRaw(importe).rounded(0).raw();
}

// The declaration columns of a month: a month with authorised declarations
// is "Complementaria" (any further one complements them) and differs when
// its amount to pay, in whole pesos, is not what was paid.
struct Bandera {
    QString tipo;
    bool seEncuentra = false, tieneDif = false;
};
Bandera banderaDe(const Declarado &d, qint64 aPagar) {
    if (!d.hay) return {QStringLiteral("Normal"), false, false};
    return {QStringLiteral("Complementaria"), true, pesos(aPagar) != pesos(d.pagado)};
}

QVariant importe(qint64 v) {
    return QVariant::fromValue(v);
}

const QStringList kColumnasISR = {
    QStringLiteral("mes"),
    QStringLiteral("tipodeclaracion"),
    QStringLiteral("seencuentra"),
    QStringLiteral("tienedif"),
    QStringLiteral("ingfacacum"),
    QStringLiteral("coefutilidad"),
    QStringLiteral("perdidafisejant"),
    QStringLiteral("ingcobacum"),
    QStringLiteral("totaldeducacum"),
    QStringLiteral("basegrav"),
    QStringLiteral("isrcausado"),
    QStringLiteral("limiteinf"),
    QStringLiteral("excedente"),
    QStringLiteral("porcexcedente"),
    QStringLiteral("impexcedente"),
    QStringLiteral("cuotafija"),
    QStringLiteral("impcausado"),
    QStringLiteral("pagosprovisrantacum"),
    QStringLiteral("retisracum"),
    QStringLiteral("retisr"),
    QStringLiteral("subsidioempleoacum"),
    QStringLiteral("retideacum"),
    QStringLiteral("cantidadapagar"),
    QStringLiteral("saldoafavor"),
    QStringLiteral("sintarifa"),
};

// One month of the ISR result, every amount in ten-thousandths.
struct MesISR {
    qint64 ingFacAcum = 0, coeficiente = 0, perdidas = 0, ingCobAcum = 0, deduccionesAcum = 0, base = 0, causado = 0;
    qint64 limite = 0, excedente = 0, porcentaje = 0, impExcedente = 0, cuota = 0;
    qint64 pagosAnt = 0, retenido = 0, subsidio = 0, ide = 0, aPagar = 0, saldoFavor = 0;
    bool sinTarifa = false;
};

// @choice The person type and the REPSICO flag are the company's own
// (empresas).  A natural person gets the cash-basis columns of the basis
// asked (ingcobacum to impcausado) by the monthly tariff of the year's
// accumulated tables (LISR art. 106); a month without a table in force
// leaves its tariff columns at 0 and is flagged in sintarifa, so a tax of 0
// never reads as computed.  A REPSICO company gets the same base with its
// flat 3 % as isrcausado and impcausado.  Any other company gets the
// legal-entity columns (ingfacacum, coefutilidad): the accumulated nominal
// income times the year's coefficient stored as a year balance of the
// company and branch (January-February or March-December), taxed at the
// year's ISR rate (LISR art. 14); perdidafisejant is 0 (the losses to apply
// are typed in the declaration).  retisr and retisracum are both the ISR
// withheld accumulated from January, the amount LISR art. 106 credits.
// The result also gives the amount to pay after every credit
// (cantidadapagar, never below 0) and the credit left (saldoafavor); a
// month with authorised declarations is "Complementaria" and tienedif tells
// whether cantidadapagar, in whole pesos, differs from what they paid.
std::array<MesISR, 13> calculaISR(db::Connection &conn, const Peticion &pe, const Persona &persona) {
    isr::Peticion p;
    p.conn = &conn;
    p.idEmpresa = pe.idEmpresa;
    p.idSucursal = pe.idSucursal;
    p.ejercicio = pe.ejercicio;
    p.edoCta = pe.edoCta;
    p.cuentas = isr::cuentasDe(conn, pe.idEmpresa, pe.idSucursal);
    AmbasBases::Lecturas *l = compartidas(conn, pe.idEmpresa, pe.idSucursal, pe.ejercicio);
    isr::Comunes *comunes = l ? &l->isr : nullptr;
    QStringList notas;
    isr::Hoja h;
    h.ultimoMes = 12;
    std::array<MesISR, 13> r{};
    if (persona.fisica || persona.repsico) {
        const isr::Figuras f = isr::leeFiguras(p, notas, comunes);
        isr::baseGravable(h, f);
        if (persona.repsico) {
            isr::calculaRepsico(h);
        } else {
            isr::calculaFisica(h, f, isr::leeTarifas(conn, pe.ejercicio), pe.ejercicio);
        }
        for (int m = 1; m <= 12; ++m) {
            MesISR &x = r[size_t(m)];
            x.ingCobAcum = h.v(isr::kIngresosAcum, m);
            x.deduccionesAcum = h.v(isr::kDeduccionesAcum, m);
            // A base below zero is no base: the deductions exceed the income.
            x.base = std::max<qint64>(0, h.v(isr::kBase, m));
            if (persona.repsico) {
                x.causado = x.aPagar = h.v(isr::kISRRepsico, m);
                continue;
            }
            x.sinTarifa = !h.hay(isr::kCausado, m);
            x.limite = h.v(isr::kLimiteInf, m);
            x.excedente = h.v(isr::kExcedente, m);
            x.porcentaje = h.v(isr::kPorcentaje, m);
            x.impExcedente = h.v(isr::kImpExcedente, m);
            x.cuota = h.v(isr::kCuotaFija, m);
            x.causado = h.v(isr::kCausado, m);
            x.pagosAnt = h.v(isr::kISRPagado, m);
            x.retenido = h.v(isr::kISRRetenido, m);
            x.subsidio = h.v(isr::kSubsidio, m);
            x.ide = h.v(isr::kIDERetenido, m);
            x.aPagar = h.v(isr::kAPagar, m);
            x.saldoFavor = h.v(isr::kSaldoFavor, m);
        }
        return r;
    }
    const isr::FigurasMoral f = isr::leeFigurasMoral(p, notas, comunes);
    const isr::Coeficientes co{saldoEjercicio(conn, pe, QStringLiteral("Coeficiente de Utilidad Enero - Febrero")),
                               saldoEjercicio(conn, pe, QStringLiteral("Coeficiente de Utilidad Marzo - Diciembre"))};
    const qint64 tasa = porcentajeAnual(conn, QStringLiteral("ISR"), pe.ejercicio);
    if (pe.edoCta) {
        isr::ingresosMoralEdoCta(h, f.facturado, f.rendimientos, f.otros, f.devoluciones);
        isr::totalCorrido(h, isr::kEPagosAnt, f.isrPagado, true);
        isr::totalCorrido(h, isr::kEIDE, f.ideRetenido);
        isr::totalCorrido(h, isr::kEISRRet, f.isrRetenido);
        isr::totalCorrido(h, isr::kESubsidio, f.subsidio);
        isr::calculaMoralEdoCta(h, co, tasa);
    } else {
        isr::ingresosMoral(h, f.facturado, f.rendimientos, f.otros);
        isr::totalCorrido(h, isr::kMPagosAnt, f.isrPagado, true);
        isr::totalCorrido(h, isr::kMSubsidio, f.subsidio);
        isr::totalCorrido(h, isr::kMRetenciones, f.isrRetenido);
        isr::calculaMoral(h, co, tasa);
    }
    const bool e = pe.edoCta;
    for (int m = 1; m <= 12; ++m) {
        MesISR &x = r[size_t(m)];
        x.ingFacAcum = h.v(e ? int(isr::kEIngresosAcum) : int(isr::kMIngresosAcum), m);
        x.coeficiente = co.coeficiente(m);
        x.base = std::max<qint64>(0, h.v(e ? int(isr::kEUtilidadFiscal) : int(isr::kMBasePago), m));
        x.causado = h.v(e ? int(isr::kECausado) : int(isr::kMDeterminado), m);
        x.pagosAnt = h.v(e ? int(isr::kEPagosAnt) : int(isr::kMPagosAnt), m);
        x.retenido = h.v(e ? int(isr::kEISRRet) : int(isr::kMRetenciones), m);
        x.subsidio = h.v(e ? int(isr::kESubsidio) : int(isr::kMSubsidio), m);
        x.ide = e ? h.v(isr::kEIDE, m) : 0;
        x.aPagar = h.v(e ? int(isr::kENeto) : int(isr::kMNeto), m);
        x.saldoFavor = h.v(e ? int(isr::kESaldoFavor) : int(isr::kMSaldoFavor), m);
    }
    return r;
}

int generarCalculoISR(db::ProcContext &ctx) {
    Peticion pe;
    if (!leePeticion(ctx, pe)) return kMesesInvalidos;
    const Persona persona = personaDe(ctx.conn, pe.idEmpresa);
    const auto meses = calculaISR(ctx.conn, pe, persona);
    const auto declarados = declaradosDe(
        ctx.conn, pe,
        persona.fisica ? QStringLiteral("PAGO REFERENCIADO ISR P FISICA") : QStringLiteral("PAGO REFERENCIADO ISR"));
    db::MemTable &t = ctx.rows();
    t.setColumns(kColumnasISR);
    for (int m = pe.mesIni; m <= pe.mesFin; ++m) {
        const MesISR &x = meses[size_t(m)];
        const Bandera b = banderaDe(declarados[size_t(m)], x.aPagar);
        t.appendRow({m,
                     b.tipo,
                     b.seEncuentra,
                     b.tieneDif,
                     importe(x.ingFacAcum),
                     importe(x.coeficiente),
                     importe(x.perdidas),
                     importe(x.ingCobAcum),
                     importe(x.deduccionesAcum),
                     importe(x.base),
                     importe(x.causado),
                     importe(x.limite),
                     importe(x.excedente),
                     importe(x.porcentaje),
                     importe(x.impExcedente),
                     importe(x.cuota),
                     importe(x.causado),
                     importe(x.pagosAnt),
                     importe(x.retenido),
                     importe(x.retenido),
                     importe(x.subsidio),
                     importe(x.ide),
                     importe(x.aPagar),
                     importe(x.saldoFavor),
                     x.sinTarifa});
    }
    t.first();
    return 1;
}

const QStringList kColumnasIETU = {
    QStringLiteral("mes"),           QStringLiteral("tipodeclaracion"),
    QStringLiteral("seencuentra"),   QStringLiteral("tienedif"),
    QStringLiteral("ingcob"),        QStringLiteral("ingcobacum"),
    QStringLiteral("totaldeducmes"), QStringLiteral("totaldeducacum"),
    QStringLiteral("baseietu"),      QStringLiteral("impuestoietu"),
    QStringLiteral("creditoexceso"), QStringLiteral("credsueldos"),
    QStringLiteral("credssinfo"),    QStringLiteral("pagosprovisracum"),
    QStringLiteral("diferencia"),    QStringLiteral("pagosprovietuacum"),
    QStringLiteral("ietupagarmes"),  QStringLiteral("sueldosacum"),
    QStringLiteral("ssinfoacum"),
};

// @choice The IETU of the basis asked over the cash-basis report's reads
// and arithmetic (CalculoIETU): income collected less the deductions paid,
// accumulated from January, at the year's IETU rate; the credit for excess
// deductions carried from the year before (the year balance "Crédito Fiscal
// por Exc. Deduc." of the previous year) applied first, then the wage and
// social-security credits and the ISR and IETU provisional payments of the
// year (LIETU arts. 8, 10 and 11).  A year without IETU (before 2008 or
// from 2014, see tasaIETU) computes nothing and returns kSinIETU.  A base below zero is shown as 0 (its
// excess is the credit, not a negative tax) and so is an amount to pay
// below zero (ietupagarmes): the credits never turn into a refund.
// sueldosacum and ssinfoacum are the wages and contributions paid,
// accumulated; a month with authorised declarations is "Complementaria" and
// tienedif tells whether ietupagarmes, in whole pesos, differs from what
// they paid.
int generarCalculoIETU(db::ProcContext &ctx) {
    Peticion pe;
    if (!leePeticion(ctx, pe)) return kMesesInvalidos;
    const std::optional<qint64> tasa = tasaIETU(pe.ejercicio);
    if (!tasa) return kSinIETU;
    const isr::Cuentas cuentas = isr::cuentasDe(ctx.conn, pe.idEmpresa, pe.idSucursal);
    ietu::Consulta c;
    c.ejercicio = pe.ejercicio;
    c.idEmpresa = pe.idEmpresa;
    c.idSucursal = pe.idSucursal;
    c.idCtaSueldos = cuentas.sueldos;
    c.idCtaSeguridadSocial = cuentas.imss;
    ietu::Datos d;
    if (AmbasBases::Lecturas *l = compartidas(ctx.conn, pe.idEmpresa, pe.idSucursal, pe.ejercicio)) {
        // Both bases in one run, the other basis's call taking its own.
        if (!l->hayIETU) {
            ietu::LeeAmbas(ctx.conn, c, l->ietuCheque, l->ietuEdoCta);
            l->hayIETU = true;
        }
        d = pe.edoCta ? l->ietuEdoCta : l->ietuCheque;
    } else {
        d = ietu::LeeDatos(ctx.conn, c, pe.edoCta);
    }
    Peticion anterior = pe;
    anterior.ejercicio = pe.ejercicio - 1;
    const qint64 credito = saldoEjercicio(ctx.conn, anterior, QStringLiteral("Crédito Fiscal por Exc. Deduc."));
    ietu::Hoja h;
    ietu::Calcula(d, 12, *tasa, credito, h);
    const auto declarados = declaradosDe(ctx.conn, pe, QStringLiteral("PAGO REFERENCIADO IETU"));
    db::MemTable &t = ctx.rows();
    t.setColumns(kColumnasIETU);
    qint64 sueldos = 0, seguridadSocial = 0;
    for (int m = 1; m <= pe.mesFin; ++m) {
        sueldos += d.sueldos[size_t(m)];
        seguridadSocial += d.seguridadSocial[size_t(m)];
        if (m < pe.mesIni) continue;
        const qint64 aPagar = std::max<qint64>(0, h.v(ietu::kAPagar, m));
        const Bandera b = banderaDe(declarados[size_t(m)], aPagar);
        t.appendRow({m, b.tipo, b.seEncuentra, b.tieneDif, importe(h.v(ietu::kTotalIngresos, m)),
                     importe(h.v(ietu::kIngresosAcum, m)), importe(h.v(ietu::kDeduccionesMes, m)),
                     importe(h.v(ietu::kDeduccionesAcum, m)), importe(std::max<qint64>(0, h.v(ietu::kBase, m))),
                     importe(std::max<qint64>(0, h.v(ietu::kImpuesto, m))), importe(h.v(ietu::kCreditoExceso, m)),
                     importe(h.v(ietu::kCreditoSalarios, m)), importe(h.v(ietu::kCreditoSegSocial, m)),
                     importe(h.v(ietu::kPagosISR, m)), importe(h.v(ietu::kDiferencia, m)),
                     importe(h.v(ietu::kPagosIETU, m)), importe(aPagar), importe(sueldos), importe(seguridadSocial)});
    }
    t.first();
    return 1;
}

}  // namespace

std::optional<qint64> tasaIETU(int ejercicio) {
    if (ejercicio < 2008 || ejercicio > 2013) return std::nullopt;
    const qint64 porcentaje = ejercicio == 2008 ? 165 : ejercicio == 2009 ? 170 : 175;
    return porcentaje * Currency::Scale / 10;
}

QString sinIETU(int ejercicio) {
    if (ejercicio > 2013) return QStringLiteral("El IETU se abrogó a partir de 2014");
    if (ejercicio < 2008) return QStringLiteral("El IETU se causa a partir de 2008");
    return {};
}

void registraDeterminaciones() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpGenerarCalculoISR;1"), kParametrosDeterminacion, generarCalculoISR);
    r.add(QStringLiteral("stpGenerarCalculoIETU;1"), kParametrosDeterminacion, generarCalculoIETU);
}

}  // namespace qv::procedures
