#include "treasury/depositos/CobranzaFacturas.h"

#include "data/LeePorLotes.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "treasury/depositos/ContabilidadCobro.h"
#include "treasury/depositos/CuentasDeposito.h"

#include <QStringList>
#include <algorithm>
#include <map>

using qv::Currency;
using qv::Rate;

namespace qv::depositos {
namespace {

Currency cents(Currency x) {
    return x.rounded(2);
}
Currency hastaCero(Currency x) {
    return x > Currency() ? x : Currency();
}

// What the invoice grid may still take, in the account's currency and, on a
// peso account, in dollars at the day's rate.
struct Disponible {
    Currency s, sDlls;
};

Disponible disponibleFacturas(const EstadoDeposito &e, Currency saldoFicha) {
    Disponible d;
    d.s = saldoFicha;
    if (!e.cuentaEnPesos())
        d.sDlls = d.s;
    else if (e.TipoCambio > Rate())
        d.sDlls = d.s / e.TipoCambio;
    return d;
}

// The amounts of one row against what is left (one row of the spread).
void aplicaFila(const EstadoDeposito &e, FilaFactura &f, Disponible &d) {
    const bool D = f.enDolares.value_or(false), P = e.SePagaEnPesos;
    const Rate r = e.TipoCambio;
    Currency a, q = f.fluctuacion, dd, pesosDia;
    if (d.s.isZero()) {
        a = Currency();
        if (D && P) q = Currency();
    } else if (D && P) {
        a = f.saldo <= d.sDlls ? f.saldo : d.sDlls;
        pesosDia = cents(a * r);
        q = cents(a * f.tipoCambio - a);
        dd = cents(pesosDia - (a + q));
    } else if (D || P) {
        a = f.saldo <= d.s ? f.saldo : d.s;
    } else {
        const Currency convertido = cents(f.saldo / r);
        a = convertido <= d.sDlls ? convertido : d.sDlls;
    }
    if (D || P) {
        d.s = hastaCero(d.s - cents(a + q + dd));
        d.sDlls = r > Rate() ? d.s / r : Currency();
        if (!e.cuentaEnPesos()) d.sDlls = d.s;
    } else {
        d.s = hastaCero(d.s - cents(a));
        d.sDlls = d.s;
    }
    f.cobrado = a;
    f.fluctuacion = q;
    f.perdidaUtilidad = dd;
    f.importePagarDlls = D && P ? pesosDia : a;
}

bool necesitaTipoCambio(bool enDolares, bool sePagaEnPesos) {
    return enDolares || !sePagaEnPesos;
}

}  // namespace

void totalesFacturas(EstadoDeposito &e, const std::vector<FilaFactura> &filas) {
    e.TotalCobradoFacturas = e.TotalFluctFacturas = e.TotalPerdUtFacturas = Currency();
    for (const FilaFactura &f : filas) {
        e.TotalCobradoFacturas += f.cobrado;
        // The fluctuation and the day's difference are pesos the voucher
        // pays only when a dollar invoice goes into a peso account.
        if (f.enDolares.value_or(false) && f.sePagaEnPesos.value_or(false)) {
            e.TotalFluctFacturas += f.fluctuacion;
            e.TotalPerdUtFacturas += f.perdidaUtilidad;
        }
    }
    CalculaSaldoFicha(e);
}

QString reparteFacturas(EstadoDeposito &e, std::vector<FilaFactura> &filas) {
    e.SePagaEnPesos = e.cuentaEnPesos();
    CalculaSaldoFicha(e);
    Currency s = e.SaldoFicha + e.TotalCobradoFacturas;
    if (e.SePagaEnPesos || e.EsEnDolares) s += e.TotalFluctFacturas + e.TotalPerdUtFacturas;
    Disponible d = disponibleFacturas(e, s);
    for (FilaFactura &f : filas) {
        if (f.idFactura <= 0) continue;
        if (necesitaTipoCambio(f.enDolares.value_or(false), e.SePagaEnPesos) && e.TipoCambio <= Rate()) {
            e.HayErrores = true;
            return QStringLiteral("Debe capturar el tipo de cambio del día");
        }
        e.EsEnDolares = f.enDolares.value_or(false);
        aplicaFila(e, f, d);
    }
    totalesFacturas(e, filas);
    return {};
}

void recalculaFilaEditada(const EstadoDeposito &e, FilaFactura &f) {
    if (!f.enDolares.value_or(false) || !f.sePagaEnPesos.value_or(false)) return;
    const Currency a = f.cobrado;
    f.fluctuacion = a * f.tipoCambio - a;
    f.perdidaUtilidad = a * e.TipoCambio - (a + f.fluctuacion);
}

std::vector<std::pair<QString, int>> facturasConSaldo(int idCliente) {
    // Only the current company's invoices: the customer ids of the list are
    // the company's, and another company's invoice is not this voucher's.
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT idfactura, numfaccomp FROM vista_facturas_datos_principales "
                               "WHERE tipofactura = 'Cliente' AND idcliente = :c AND idempresa = :e "
                               "AND saldoapagar > 0 ORDER BY serie, numfactura"));
    q.bind(QStringLiteral("c"), idCliente).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    std::vector<std::pair<QString, int>> r;
    for (q.open(); !q.eof(); q.next())
        r.emplace_back(q.field(QStringLiteral("numfaccomp")).asString(),
                       q.field(QStringLiteral("idfactura")).asInteger());
    return r;
}

std::pair<QString, int> NumDocumentoBuscado(const QString &texto) {
    const QString t = texto.trimmed();
    int i = 0;
    while (i < t.size() && !t.at(i).isDigit()) ++i;
    bool ok = false;
    const int n = t.mid(i).toInt(&ok);
    return {t.left(i), ok ? n : 0};
}

QString cuentaIVADocumento(const QString &documento, int idDocumento, const QString &mayor) {
    db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT nomcuentafijo FROM vista_contabilidad WHERE iddocumento = :d AND documento = :doc "
                       "AND nomctamayorfijo = :m AND nomcuentafijo <> '0' ORDER BY idcontabilidad LIMIT 1"));
    q.bind(QStringLiteral("d"), idDocumento).bind(QStringLiteral("doc"), documento).bind(QStringLiteral("m"), mayor);
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("nomcuentafijo")).asString().trimmed();
}

void agregaFactura(EstadoDeposito &e, std::vector<FilaFactura> &filas, const QString &texto, int idFactura,
                   bool esElectronica, CargaFactura &carga) {
    if (carga.faltaTipoCambio) return;
    const QString t = texto.trimmed();
    if (idFactura < 1 && !t.isEmpty()) {
        for (const FilaFactura &f : filas)
            if (f.numFacComp.trimmed() == t) return;
        const auto [serie, numero] = NumDocumentoBuscado(t);
        QString mensaje;
        idFactura = func->IDFacturaClientePorNum(numero, serie, esElectronica, mensaje);
        if (idFactura < 1) idFactura = func->IDFacturaClientePorNum(numero, serie, !esElectronica, mensaje);
        if (idFactura < 1) {
            e.HayErrores = true;
            carga.mensajes += mensaje.isEmpty()
                                  ? QStringLiteral(" No se encontró la factura: ") + t + QStringLiteral(". ")
                                  : mensaje + QStringLiteral(". ");
            return;
        }
    }
    if (idFactura < 1) return;
    for (const FilaFactura &f : filas)
        if (f.idFactura == idFactura) return;
    db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT * FROM vista_facturas_datos_principales WHERE idfactura = :f AND idempresa = :e"));
    q.bind(QStringLiteral("f"), idFactura).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (q.eof()) {
        e.HayErrores = true;
        carga.mensajes += QStringLiteral("No se encontró la factura: ") + t + QStringLiteral(". ");
        return;
    }
    const QString estado = q.field(QStringLiteral("estadoregistro")).asString().trimmed();
    if (estado == QLatin1String("Pagado") || estado == QLatin1String("Pagada") ||
        q.field(QStringLiteral("saldoapagar")).asCurrency() <= Currency()) {
        e.HayErrores = true;
        carga.mensajeInmediato = QStringLiteral("Ya está saldada la factura: ") +
                                 (t.isEmpty() ? q.field(QStringLiteral("numfaccomp")).asString() : t);
        return;
    }
    FilaFactura f;
    f.enDolares = q.field(QStringLiteral("tipomoneda")).asString() == QStringLiteral("Dólares");
    f.sePagaEnPesos = e.SePagaEnPesos = e.cuentaEnPesos();
    e.EsEnDolares = *f.enDolares;
    if (necesitaTipoCambio(*f.enDolares, e.SePagaEnPesos) && e.TipoCambio <= Rate()) {
        e.HayErrores = true;
        carga.mensajes += QStringLiteral("Debe capturar el tipo de cambio del día. ");
        carga.faltaTipoCambio = true;
        return;
    }
    f.numFacComp = q.field(QStringLiteral("numfaccomp")).asString();
    f.cliente =
        q.field(QStringLiteral("numcliente")).asString() + u' ' + q.field(QStringLiteral("nomcliente")).asString();
    f.fecha = q.field(QStringLiteral("fechafactura")).asDate();
    f.importe = q.field(QStringLiteral("totalpagar")).asCurrency();
    f.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
    f.iva = q.field(QStringLiteral("iva")).asCurrency();
    f.retIVA = q.field(QStringLiteral("retiva")).asCurrency();
    f.tipoCambio = q.field(QStringLiteral("tipocambio")).asRate();
    f.idFactura = idFactura;
    f.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
    q.close();
    f.nomCtaIVA = cuentaIVADocumento(QStringLiteral("Fac"), idFactura, QStringLiteral("IVA POR COBRAR"));
    f.nomCtaRetIVA = cuentaIVADocumento(QStringLiteral("Fac"), idFactura, QStringLiteral("ANTICIPOS DE IMPUESTOS")) ==
                             QLatin1String("Ret 6")
                         ? QStringLiteral("Ret 6")
                         : QString();
    db::Query c(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT idcuentacontable, rfc FROM vista_clientes_datos_completos WHERE idcliente = :c"));
    c.bind(QStringLiteral("c"), f.idCliente);
    c.open();
    if (!c.eof()) {
        f.idCtaCliente = c.field(QStringLiteral("idcuentacontable")).asInteger();
        const QString rfc = c.field(QStringLiteral("rfc")).asString();
        c.close();
        f.idRFC = e.IDRFCDocumento = func->BuscaRFC(rfc);
    }
    // Against what the voucher has left once the rows already listed are counted.
    totalesFacturas(e, filas);
    Disponible d = disponibleFacturas(e, e.SaldoFicha);
    aplicaFila(e, f, d);
    if (!*f.enDolares && !e.SePagaEnPesos) f.fluctuacion = cents(f.cobrado * e.TipoCambio - f.cobrado);
    filas.push_back(f);
    totalesFacturas(e, filas);
}

void leeFacturasCobradas(const std::vector<int> &facturas, ContabilidadCobro &conta,
                         std::map<int, std::pair<int, Currency>> &deFactura) {
    data::leePorLotes(
        QStringLiteral("SELECT idfactura, idvendedor, ieps, tipofactura, totalpagar, subtotal, numfaccomp, "
                       "numfactura, idsucursal, idmoneda FROM facturas WHERE idempresa = :e AND "
                       "idfactura IN (%1)"),
        facturas, [&](const db::Query &q) {
            const int id = q.field(QStringLiteral("idfactura")).asInteger();
            ContabilidadCobro::DatosFactura d;
            d.tipoFactura = q.field(QStringLiteral("tipofactura")).asString();
            d.numFacComp = q.field(QStringLiteral("numfaccomp")).asString();
            d.numFactura = q.field(QStringLiteral("numfactura")).asString();
            d.ieps = q.field(QStringLiteral("ieps")).asCurrency();
            d.total = q.field(QStringLiteral("totalpagar")).asCurrency();
            d.subtotal = q.field(QStringLiteral("subtotal")).asCurrency();
            d.idSucursal = q.field(QStringLiteral("idsucursal")).asInteger();
            d.idMoneda = q.field(QStringLiteral("idmoneda")).asInteger();
            deFactura[id] = {q.field(QStringLiteral("idvendedor")).asInteger(), d.ieps};
            conta.conoceFactura(id, std::move(d));
        });
}

void GuardaCobranzaFacturas(EstadoDeposito &e, const std::vector<FilaFactura> &filas, ContabilidadCobro &conta) {
    tipoDelCatalogo(e, QStringLiteral("Facturas"));
    if (e.IDFicha <= 0) return e.falla(QStringLiteral(" No está seleccionada la ficha. "));
    const Rate r = e.TipoCambio;
    // What a row knew of its invoice holds for that invoice only.
    struct Olvida {
        EstadoDeposito &e;
        ~Olvida() {
            e.IEPSDocumento.reset();
            e.IDVendedorDocumento.reset();
        }
    } olvida{e};
    // The invoices' ledger lines are gathered and posted together at the
    // end: a few statements for the whole voucher instead of one call per
    // line.  Whatever is left when the save stops early is dropped.
    struct Agrupa {
        ContabilidadCobro &c;
        ~Agrupa() { c.agrupaLineas(false); }
    } agrupa{conta};
    conta.agrupaLineas(true);

    // The customers' accounts and, for the rows whose loader did not read
    // them, the invoices' salesman and IEPS: read for the whole voucher at
    // once.  A fluctuation account the journal creates for a customer is
    // kept for his next invoice.
    std::map<int, std::pair<int, int>> cuentasCliente;
    std::map<int, std::pair<int, Currency>> deFactura;
    {
        std::vector<int> clientes, facturas;
        for (const FilaFactura &f : filas) {
            if (f.cobrado <= Currency()) continue;
            if (cuentasCliente.emplace(f.idCliente, std::pair{0, 0}).second) clientes.push_back(f.idCliente);
            // An invoice whose IEPS may move, or with a salesman, is read for
            // its share and commission too.
            if ((!f.ieps || *f.ieps > Currency() || !f.idVendedor || *f.idVendedor > 0) &&
                deFactura.emplace(f.idFactura, std::pair{0, Currency()}).second)
                facturas.push_back(f.idFactura);
        }
        data::leePorLotes(QStringLiteral("SELECT idcliente, idcuentacontable, idcuentafluctuacion FROM "
                                         "vista_clientes_datos_completos WHERE idempresa = :e AND idcliente IN (%1)"),
                          clientes, [&](const db::Query &q) {
                              cuentasCliente[q.field(QStringLiteral("idcliente")).asInteger()] = {
                                  q.field(QStringLiteral("idcuentacontable")).asInteger(),
                                  q.field(QStringLiteral("idcuentafluctuacion")).asInteger()};
                          });
        leeFacturasCobradas(facturas, conta, deFactura);
    }

    // Every row checked and its register row and voucher line made ready;
    // then all of them written in one call.
    std::vector<const FilaFactura *> cobradas;
    std::vector<Tfunc::CobroFactura> cobros;
    for (const FilaFactura &f : filas) {
        const Currency a = f.cobrado;
        if (a <= Currency()) continue;
        const QString fac = f.numFacComp;
        if (!f.enDolares) {
            e.EsEnDolares = false;
            return e.falla(QStringLiteral("No se especifica el tipo de moneda de la Fac: ") + fac +
                           QStringLiteral(". "));
        }
        e.EsEnDolares = *f.enDolares;
        if (!f.sePagaEnPesos) {
            e.SePagaEnPesos = false;
            return e.falla(QStringLiteral("No se especifica el tipo de moneda con el que se paga la Fac: ") + fac +
                           QStringLiteral(". "));
        }
        e.SePagaEnPesos = *f.sePagaEnPesos;
        // A peso invoice paid into an account in another currency is valued
        // at the day's rate: without one nothing can be recorded as paid.
        if ((e.EsEnDolares || !e.SePagaEnPesos) && r <= Rate())
            return e.falla(QStringLiteral("Debe especificarse el tipo de cambio del día del depósito. "));
        const int idCuentaCliente = cuentasCliente[f.idCliente].first;
        if (idCuentaCliente < 1) return e.falla(QStringLiteral("No se encontró una cuenta asignada al cliente. "));
        const bool mismaMoneda = e.EsEnDolares || e.SePagaEnPesos;
        const Currency pagado = mismaMoneda ? a : cents(a * r);
        const Currency nuevo = f.saldo - pagado;
        const Currency linea = mismaMoneda ? a + f.fluctuacion + f.perdidaUtilidad : a;
        if (nuevo < Currency()) continue;

        Tfunc::CobroFactura c;
        Tfunc::FacturaRegistro &reg = c.registro;
        reg.idFactura = f.idFactura;
        reg.fechaRegistro = e.FechaFicha.startOfDay();
        reg.estadoRegistro = nuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
        reg.formaPago = e.FormaPago;
        reg.cantidadPagada = pagado;
        reg.saldoaPagar = reg.saldoNuevo = nuevo;
        reg.saldoAnterior = f.saldo;
        reg.idFichaDeposito = e.IDFicha;
        Tfunc::FichaDetalle &det = c.detalle;
        det.idFicha = e.IDFicha;
        det.idFactura = f.idFactura;
        det.idCuentaContable = idCuentaCliente;
        det.cantidadPagada = linea;
        det.formaPago = e.CobroFacturas.formaPago;
        det.numCobro = e.CobroFacturas.numCobro;
        det.idBanco = det.idBancoSATOrig = e.CobroFacturas.idBancoSAT;
        det.idCobranza = e.IDCobranza;
        det.descripcion = QStringLiteral("Fac ") + fac;
        det.numCtaOrig = e.CobroFacturas.numCtaOrig;
        cobradas.push_back(&f);
        cobros.push_back(std::move(c));
    }
    if (!cobros.empty()) {
        std::vector<std::pair<int, int>> ids;
        int rechazado = 0;
        const int codigo = func->AltaCobrosFacturas(cobros, ids, &rechazado);
        if (codigo < 1 || ids.size() != cobros.size()) {
            e.IDFacturaRegistro = 0;
            const QString fac =
                cobradas[rechazado >= 1 && std::size_t(rechazado) <= cobradas.size() ? std::size_t(rechazado - 1) : 0]
                    ->numFacComp;
            if (codigo == -131 || codigo == -132 || codigo == -133)
                return e.falla(QStringLiteral("Hubo errores en la actualización del estado de registro de la "
                                              "Factura,") +
                               QStringLiteral(" No. Factura = ") + fac + QStringLiteral(". "));
            return e.falla(QStringLiteral("Hubo errores en el registro del detalle de la ficha de depósito,") +
                           QStringLiteral(" No. Factura = ") + fac + QStringLiteral(". "));
        }
        for (std::size_t i = 0; i < cobradas.size(); ++i)
            conta.conoceCobro(ids[i].first, cobros[i].registro.cantidadPagada);
        // The commissions' numbers in one wait, before the invoices' lines.
        {
            std::vector<ContabilidadCobro::ComisionPorCobrar> porCobrar;
            for (std::size_t i = 0; i < cobradas.size(); ++i) {
                const FilaFactura &f = *cobradas[i];
                const auto leida = deFactura.find(f.idFactura);
                const std::optional<int> vendedor = f.idVendedor                 ? f.idVendedor
                                                    : leida != deFactura.end() ? std::optional(leida->second.first)
                                                                               : std::nullopt;
                if (vendedor) porCobrar.push_back({*vendedor, f.idFactura, ids[i].first});
            }
            conta.numeraComisiones(porCobrar);
        }
        // Each invoice's ledger lines and its salesman's commission.
        for (std::size_t i = 0; i < cobradas.size(); ++i) {
            const FilaFactura &f = *cobradas[i];
            e.ImporteCobrado = f.cobrado;
            e.FluctuacionDocumento = f.fluctuacion;
            e.PerdidaUtilidadDocumento = f.perdidaUtilidad;
            e.ImporteDocumento = f.importe;
            e.IDFactura = f.idFactura;
            e.IDCliente = f.idCliente;
            e.NomCtaIVADocumento = f.nomCtaIVA;
            e.IVADocumento = f.iva;
            e.RetIVADocumento = f.retIVA;
            e.NomCtaRetIVADocumento = f.nomCtaRetIVA;
            const auto leida = deFactura.find(f.idFactura);
            e.IEPSDocumento = f.ieps                     ? f.ieps
                              : leida != deFactura.end() ? std::optional(leida->second.second)
                                                         : std::nullopt;
            e.IDVendedorDocumento = f.idVendedor               ? f.idVendedor
                                    : leida != deFactura.end() ? std::optional(leida->second.first)
                                                               : std::nullopt;
            e.EsEnDolares = *f.enDolares;
            e.SePagaEnPesos = *f.sePagaEnPesos;
            e.TipoCambioFactura = f.tipoCambio;
            auto &cuenta = cuentasCliente[f.idCliente];
            e.IDCuentaCliente = cuenta.first;
            e.IDCuentaFluctCliente = cuenta.second;
            e.IDFacturaRegistro = ids[i].first;
            e.DescripcionMovimiento = QStringLiteral("Fac ") + f.numFacComp;
            e.IDFichaDetalle = ids[i].second;
            conta.GuardaContabilidadCobro();
            cuenta.second = e.IDCuentaFluctCliente;
            if (e.HayErrores)
                return e.falla(QStringLiteral("Hubo un error al guardar la contabilidad de las facturas. "));
            conta.GuardaComisionVendedor(e.IDFichaDetalle);
            if (e.HayErrores)
                return e.falla(QStringLiteral("Hubo un error al guardar las comisiones de las facturas. "));
        }
    }
    if (!conta.postea()) return e.falla(QStringLiteral("Hubo un error al guardar la contabilidad de las facturas. "));
}

}  // namespace qv::depositos
