/*
 * Collects the invoices that a factoring company pays on a deposit voucher, in pesos or in
 * dollars. Each typed invoice is loaded in turn and takes its part of a free value that the caller
 * carries from call to call. The totals then give the commissions and the net and refresh the
 * voucher balance. The saver writes the commissions first and the invoices after them, handing
 * each invoice to the accounting object through the fields of EstadoDeposito, where it also leaves
 * the reason of a failure.
 */
#include "treasury/depositos/CobranzaFactoraje.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/Reparto.h"
#include "treasury/depositos/ContabilidadCobro.h"
#include "treasury/depositos/CuentasDeposito.h"

#include <map>

using qv::Currency;
using qv::Rate;

namespace qv::depositos {
namespace {

// The pesos a row brings: its amount, or its dollars at the day's rate.
Currency pesosFactoraje(const EstadoDeposito &e, const FilaFactura &f, bool dolares) {
    return dolares ? enPesos(f.cobrado, e.TipoCambio) : f.cobrado;
}

}  // namespace

// Everything is recomputed from the rows and the typed commissions, so it can be called again
// after a change without adding up twice. Row commissions are matched to the rows by position, and
// a row past the end of porFila counts as having none.
void totalesFactoraje(EstadoDeposito &e, const std::vector<FilaFactura> &filas, ComisionesFactoraje &c) {
    c.aplicado = Currency();
    Currency porFilas;
    for (std::size_t i = 0; i < filas.size(); ++i) {
        c.aplicado += pesosFactoraje(e, filas[i], c.dolares);
        if (i < c.porFila.size()) porFilas += c.porFila[i];
    }
    c.comision = c.global ? c.comisionFactoraje : porFilas;
    // Only the normal commission bears IVA here. With 300 of factoring commission, 100 of normal
    // commission and PorcIVA at 16, the IVA is 16.00 and the total 416.00.
    c.iva = (c.comisionNormal * e.PorcIVA / Currency(100)).rounded(2);
    c.total = c.comision + c.comisionNormal + c.iva;
    // With a global commission or dollar invoices the commissions come off what was applied:
    // 10,000 less 416 leaves 9,584. Peso rows with their own commissions leave the net equal to
    // the amount applied.
    c.neto = c.global || c.dolares ? c.aplicado - c.total : c.aplicado;
    (c.dolares ? e.TotalFactorajeDlls : e.TotalFactorajeMN) = c.neto;
    CalculaSaldoFicha(e);
}

// The caller keeps the same libre and carga for a whole list of typed invoices. Since libre
// shrinks with each row, the order of the texts decides which invoices are covered, and one loaded
// after it reaches zero is still listed, with nothing collected.
void agregaFacturaFactoraje(EstadoDeposito &e, std::vector<FilaFactura> &filas, const QString &texto,
                            bool esElectronica, Currency &libre, CargaFactura &carga, bool dolares) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || carga.faltaTipoCambio) return;
    for (const FilaFactura &f : filas)
        if (f.numFacComp.trimmed() == t) return;
    const auto [serie, numero] = NumDocumentoBuscado(t);
    QString mensaje;
    // The number is looked up first as the kind the caller asked for, electronic or not, then as
    // the other kind, so a wrong choice can still find the invoice.
    int id = func->IDFacturaClientePorNum(numero, serie, esElectronica, mensaje);
    if (id < 1) id = func->IDFacturaClientePorNum(numero, serie, !esElectronica, mensaje);
    if (id < 1) {
        e.HayErrores = true;
        carga.mensajes += mensaje.isEmpty() ? QStringLiteral(" No se encontró la factura: ") + t.mid(serie.size()) +
                                                  QStringLiteral(". ")
                                            : mensaje + QStringLiteral(". ");
        return;
    }
    db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT * FROM vista_facturas_datos_principales WHERE idfactura = :f AND idempresa = :e"));
    q.bind(QStringLiteral("f"), id).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (q.eof()) {
        e.HayErrores = true;
        carga.mensajes += QStringLiteral("No se encontró la factura: ") + t + QStringLiteral(". ");
        return;
    }
    const QString estado = q.field(QStringLiteral("estadoregistro")).asString().trimmed();
    if (q.field(QStringLiteral("saldoapagar")).asCurrency() <= Currency() || estado == QLatin1String("Pagado") ||
        estado == QLatin1String("Pagada")) {
        e.HayErrores = true;
        carga.mensajeInmediato = QStringLiteral("Ya está saldada la factura: ") + t;
        return;
    }
    const bool enDolares = q.field(QStringLiteral("tipomoneda")).asString() == QStringLiteral("Dólares");
    if (enDolares != dolares) {
        e.HayErrores = true;
        carga.mensajes += dolares
                              ? QStringLiteral(" La factura: ") + t + QStringLiteral(" debe estar en dólares. ")
                              : QStringLiteral("Fac ") + t + QStringLiteral(" La factura no debe estar en dólares. ");
        return;
    }
    // Checked before the row is built, since the conversion below divides by this rate.
    if (dolares && e.TipoCambio <= Rate()) {
        e.HayErrores = true;
        carga.faltaTipoCambio = true;
        carga.mensajeInmediato = QStringLiteral("Debe capturar el tipo de cambio del día");
        return;
    }
    FilaFactura f;
    f.enDolares = dolares;
    f.sePagaEnPesos = !dolares || e.cuentaEnPesos();
    f.numFacComp = q.field(QStringLiteral("numfaccomp")).asString();
    f.cliente =
        q.field(QStringLiteral("numcliente")).asString() + u' ' + q.field(QStringLiteral("nomcliente")).asString();
    f.fecha = q.field(QStringLiteral("fechafactura")).asDate();
    f.importe = q.field(QStringLiteral("totalpagar")).asCurrency();
    f.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
    f.iva = q.field(QStringLiteral("iva")).asCurrency();
    f.tipoCambio = q.field(QStringLiteral("tipocambio")).asRate();
    f.idFactura = id;
    f.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
    q.close();
    f.nomCtaIVA = cuentaIVADocumento(QStringLiteral("Fac"), id, QStringLiteral("IVA POR COBRAR"));
    if (dolares && *f.sePagaEnPesos) {
        // The dollars the free pesos buy at the day's rate; the pesos split
        // into the invoice's value at its own rate and the day's difference.
        const Currency libreDlls = (libre / e.TipoCambio).truncated(2);
        // Truncating to cents keeps the purchase within the pesos available: 1,000 pesos at 18 buy
        // 55.55 dollars, worth 999.90, where 55.56 would cost 1,000.08. The invoice takes the
        // smaller of this and its balance.
        f.cobrado = libre.isZero() ? Currency() : (libreDlls < f.saldo ? libreDlls : f.saldo);
        f.importePagarDlls = enPesos(f.cobrado, e.TipoCambio);
        // With an invoice rate of 17, 55.55 dollars are 944.35 pesos, so the fluctuation is
        // 888.80; at 18 they cost 999.90, and the remaining 55.55 is the day's difference.
        f.fluctuacion = fluctuacionCambiaria(enPesos(f.cobrado, f.tipoCambio), f.cobrado);
        f.perdidaUtilidad = f.importePagarDlls - (f.cobrado + f.fluctuacion);
        // A remainder under one peso goes into the day's difference so that the voucher closes
        // exactly. On a voucher of 1,000 the 0.10 left in the example raises the difference from
        // 55.55 to 55.65, and the row takes 1,000.00.
        const Currency resto = (e.ValorFicha - f.cobrado - f.fluctuacion - f.perdidaUtilidad).abs();
        if (resto < Currency(1)) f.perdidaUtilidad += resto;
    } else {
        f.cobrado = libre.isZero() ? Currency() : (libre < f.saldo ? libre : f.saldo);
    }
    // The two extra parts are set only for a dollar invoice paid in pesos; for other rows this is
    // just the amount collected.
    const Currency tomado = (f.cobrado + f.fluctuacion + f.perdidaUtilidad).rounded(2);
    libre = libre - tomado > Currency() ? libre - tomado : Currency();
    const CuentasCliente c = cuentasCliente(f.idCliente);
    f.idCtaCliente = c.cuenta;
    f.idRFC = e.IDRFCDocumento = c.idRFC;
    if (!dolares) f.importePagarDlls = f.cobrado;
    filas.push_back(f);
}

namespace {

// One commission: its cargo under the voucher's movement and the voucher line
// that subtracts it from what the voucher collected.
bool comisionFactoraje(EstadoDeposito &e, Currency importe, int cuenta, const QString &fallaConta,
                       const QString &fallaLinea) {
    // An unused commission is a success with nothing written, so the caller can chain the three
    // without testing their amounts. For a positive one the ledger entry comes first and the
    // voucher line second; false means the failure is already recorded in e.
    if (importe <= Currency()) return true;
    if (func->AltaContabilidad(dbmAdministrativo->IDEmpresa, e.NumMovimiento, QStringLiteral("Cargo"), cuenta, importe,
                               e.IDFicha, QStringLiteral("Ficha"), e.IDFicha, QStringLiteral("Ficha"), e.TipoPoliza,
                               e.NumPoliza, e.FechaFicha.startOfDay(), e.Ejercicio, e.Mes, e.IDRFCDocumento,
                               e.DescripcionMovimiento, Currency(), false, QString(), QString(), 0, 0, 0, QString(),
                               e.TipoCambio, QString(), 0, QString(), 0) <= 0) {
        e.falla(func->MensajeError + fallaConta);
        return false;
    }
    Tfunc::FichaDetalle det = lineaFicha(e, e.CobroFactoraje, cuenta, importe);
    det.restar = true;
    if (func->AltaFichasDetalles(det) > 0) return true;
    e.falla(fallaLinea);
    return false;
}

}  // namespace

// The rows must be those totalesFactoraje last saw, in the same order, because a row's commission
// is found by its position and the amounts in c are written as they stand. Nothing is returned:
// the caller learns of a failure only from e.
void GuardaCobranzaFactoraje(EstadoDeposito &e, const std::vector<FilaFactura> &filas, const ComisionesFactoraje &c,
                             ContabilidadCobro &conta) {
    tipoDelCatalogo(
        e, c.dolares ? QStringLiteral("Facturas por Factoraje Dlls") : QStringLiteral("Facturas por Factoraje M.N."));
    if (e.IDFicha <= 0) return e.falla(QStringLiteral(" No está seleccionada la ficha. "));
    const QString gastos = QStringLiteral("GASTOS FINANCIEROS");
    const int exenta = func->IDSubCuentaPorNomFijoMayor(QStringLiteral("Comision Exenta x Factoraje"), gastos);
    const int gravada = func->IDSubCuentaPorNomFijoMayor(QStringLiteral("Comision Gravada x Factoraje"), gastos);
    const int ivaComision = func->IDSubCuentaPorNomFijoMayor(QStringLiteral("16"), QStringLiteral("IVA RECUPERADO"));
    if (!comisionFactoraje(e, c.comision, exenta, QString(),
                           QStringLiteral("Hubo errores en el registro del detalle de la Comision Exenta por "
                                          "Factoraje. ")) ||
        !comisionFactoraje(e, c.comisionNormal, gravada,
                           QStringLiteral("No se guardó el movimiento de cargo a la Comision Gravada. "),
                           QStringLiteral("Hubo errores en el registro del detalle de la Comision Gravada por "
                                          "factoraje. ")) ||
        !comisionFactoraje(e, c.iva, ivaComision,
                           QStringLiteral("No se guardó el movimiento de cargo al IVA de la Comision Gravada. "),
                           QStringLiteral("Hubo errores en el registro del detalle del iva de la Comision Gravada "
                                          "por Factoraje. ")))
        return;
    // As on an ordinary voucher: the invoices' ledger lines, IEPS shares and
    // commissions gathered and posted together at the end, what they need
    // read for the whole voucher; whatever is left when the save stops early
    // is dropped.
    struct Olvida {
        EstadoDeposito &e;
        ContabilidadCobro &c;
        // Runs on every way out, so the next document cannot inherit this invoice's IEPS or
        // salesman and the accounting object does not stay in grouping mode.
        ~Olvida() {
            e.IEPSDocumento.reset();
            e.IDVendedorDocumento.reset();
            c.agrupaLineas(false);
        }
    } olvida{e, conta};
    // Switched on only after the commissions, which were entered directly through func and are not
    // part of the group.
    conta.agrupaLineas(true);
    std::map<int, std::pair<int, Currency>> deFactura;
    {
        std::vector<int> facturas;
        // The insertion succeeds only for the first row of an invoice, so each id is asked for
        // once. The zero pair stays for an invoice the read does not return, which then has no
        // salesman and no IEPS.
        for (const FilaFactura &f : filas)
            if (f.cobrado > Currency() && deFactura.emplace(f.idFactura, std::pair{0, Currency()}).second)
                facturas.push_back(f.idFactura);
        leeFacturasCobradas(facturas, conta, deFactura);
    }
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaFactura &f = filas[i];
        if (f.cobrado <= Currency()) continue;
        e.ImporteCobrado = f.cobrado;
        // The index counts every row, including those skipped for collecting nothing, so it stays
        // aligned with porFila. In global mode the row's commission is zero, as the whole amount
        // was entered above.
        e.ImporteComisionFact = !c.global && i < c.porFila.size() ? c.porFila[i] : Currency();
        e.ImporteDocumento = f.importe;
        e.SaldoDocumento = f.saldo;
        e.IDFactura = f.idFactura;
        e.IDCliente = f.idCliente;
        e.NomCtaIVADocumento = f.nomCtaIVA;
        e.IVADocumento = f.iva;
        e.EsEnDolares = f.enDolares.value_or(false);
        e.SePagaEnPesos = f.sePagaEnPesos.value_or(true);
        if (e.EsEnDolares && e.TipoCambio <= Rate())
            return e.falla(QStringLiteral("Debe especificarse el tipo de cambio del día del depósito. "));
        e.TipoCambioFactura = f.tipoCambio;
        e.FluctuacionDocumento = f.fluctuacion;
        e.PerdidaUtilidadDocumento = f.perdidaUtilidad;
        const CuentasCliente cuentas = cuentasCliente(e.IDCliente);
        e.IDCuentaCliente = cuentas.cuenta;
        e.IDCuentaFluctCliente = cuentas.fluctuacion;
        if (e.IDCuentaCliente < 1) return e.falla(QStringLiteral("No se encontró una cuenta asignada al cliente. "));
        // The dollar journal posts to the fluctuation accounts found here.
        if (e.EsEnDolares) {
            if (e.IDCuentaFluctCliente <= 0)
                e.IDCuentaFluctCliente = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), e.IDCliente);
            if (e.IDCuentaFluctCliente <= 0)
                return e.falla(QStringLiteral("Falta la cuenta de Fluctuación del Cliente. "));
            if (!e.SePagaEnPesos && e.IDCuentaFluctuacionBanco <= 0)
                e.IDCuentaFluctuacionBanco =
                    func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), e.IDCuentaBanco);
        }
        // The balance left decides the state written: 1,000 less 1,000 gives Pagado, 1,000 less
        // 600 gives Pendiente de pago with 400 still due. A row that would go below zero writes
        // nothing and the loop moves on.
        const Currency nuevo = f.saldo - f.cobrado;
        if (nuevo < Currency()) continue;
        Tfunc::FacturaRegistro reg;
        reg.idFactura = e.IDFactura;
        reg.fechaRegistro = e.FechaFicha.startOfDay();
        reg.estadoRegistro = nuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
        reg.formaPago = e.FormaPago;
        reg.cantidadPagada = f.cobrado;
        reg.saldoaPagar = reg.saldoNuevo = nuevo;
        reg.saldoAnterior = f.saldo;
        reg.idFichaDeposito = e.IDFicha;
        e.IDFacturaRegistro = func->AltaFacturaRegistro(reg);
        if (e.IDFacturaRegistro < 1) {
            e.IDFacturaRegistro = 0;
            e.MensajeErrores = func->MensajeError;
            e.HayErrores = true;
            return;
        }
        conta.conoceCobro(e.IDFacturaRegistro, reg.cantidadPagada);
        if (const auto leida = deFactura.find(f.idFactura); leida != deFactura.end()) {
            e.IDVendedorDocumento = leida->second.first;
            e.IEPSDocumento = leida->second.second;
        } else {
            e.IDVendedorDocumento.reset();
            e.IEPSDocumento.reset();
        }
        e.DescripcionMovimiento = QStringLiteral("Fac ") + f.numFacComp;
        // The register row keeps the amount in the invoice's currency while the voucher line is in
        // pesos: 100 dollars at 18 are 100 there and 1,800 here.
        Tfunc::FichaDetalle det = lineaFicha(e, e.CobroFactoraje, e.IDCuentaCliente, pesosFactoraje(e, f, c.dolares));
        det.idFactura = e.IDFactura;
        det.idFacturaRegistro = e.IDFacturaRegistro;
        e.IDFichaDetalle = func->AltaFichasDetalles(det);
        if (e.IDFichaDetalle < 1)
            return e.falla(QStringLiteral("Hubo errores en el registro del detalle de la ficha de depósito,") +
                           QStringLiteral(" No. Factura = ") + f.numFacComp + QStringLiteral(". "));
        conta.GuardaContabilidadCobro();
        if (e.HayErrores) return e.falla(QStringLiteral("Hubo un error al guardar la contabilidad de las facturas. "));
        conta.GuardaComisionVendedor(e.IDFichaDetalle);
        if (e.HayErrores) return e.falla(QStringLiteral("Hubo un error al guardar las comisiones de las facturas. "));
    }
    // Has to run while grouping is still on, because olvida switches it off when the function
    // ends.
    if (!conta.postea()) return e.falla(QStringLiteral("Hubo un error al guardar la contabilidad de las facturas. "));
}

}  // namespace qv::depositos
