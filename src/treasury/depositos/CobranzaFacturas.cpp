/*
 * Spreads the value of a deposit voucher over customers' invoices and saves the result. On the way
 * in, a typed number or an id is resolved and read, turned into a row and given its share of what
 * the voucher has left, after which totals and balance are refreshed. On the way out, the rows are
 * checked and prepared in memory, written in one call, and then journalled one by one with the ids
 * that call returned. EstadoDeposito carries the voucher totals and the current document between
 * the steps, so the order of the calls matters.
 */
#include "treasury/depositos/CobranzaFacturas.h"
#include "data/MovimientosContables.h"

#include "data/LeePorLotes.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/Proporcion.h"
#include "platform/money/Reparto.h"
#include "treasury/depositos/ContabilidadCobro.h"
#include "treasury/depositos/CuentasDeposito.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <set>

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

// A peso voucher with 1,800 free at a rate of 18 offers 1,800 pesos or 100 dollars. Without a rate
// the dollar part stays zero and nothing is divided; on an account that is not in pesos both
// fields hold the same amount.
Disponible disponibleFacturas(const EstadoDeposito &e, Currency saldoFicha) {
    Disponible d;
    d.s = saldoFicha;
    if (!e.cuentaEnPesos())
        d.sDlls = d.s;
    else if (e.TipoCambio > Rate())
        d.sDlls = d.s / e.TipoCambio;
    return d;
}

// The part of a dollar invoice's fluctuation that `a` collected dollars give
// back to the customer's fluctuation account: its share of the invoice's own
// fluctuation, so that the collections that pay it off clear it; without it,
// their pesos at the invoice's rate less the dollars.
Currency fluctuacionCobrada(const FilaFactura &f, Currency a) {
    // A share can only be taken when the invoice has a fluctuation of its own and a positive
    // total. Otherwise the rate decides: 100 dollars at an invoice rate of 17 give 1,700 less 100,
    // that is 1,600.
    if (!f.fluctuacionFactura.isZero() && f.importe > Currency())
        return parteDelPago(f.fluctuacionFactura, a, f.saldo, f.importe);
    return fluctuacionCambiaria(enPesos(a, f.tipoCambio), a);
}

// The amounts of one row against what is left (one row of the spread).
void aplicaFila(const EstadoDeposito &e, FilaFactura &f, Disponible &d) {
    // D is a dollar invoice and P a voucher paid in pesos, which gives three ways to work: dollars
    // paid with pesos, both in the same currency, and pesos paid with dollars. The first and the
    // last need the day's rate, so callers check it beforehand with necesitaTipoCambio. What the
    // row takes is removed from d for the next one.
    const bool D = f.enDolares.value_or(false), P = e.SePagaEnPesos;
    const Rate r = e.TipoCambio;
    Currency a, q = f.fluctuacion, dd, pesosDia;
    if (d.s.isZero()) {
        a = Currency();
        if (D && P) q = Currency();
    } else if (D && P) {
        // The dollars the pesos left buy, in whole cents.
        a = f.saldo <= d.sDlls ? f.saldo : d.sDlls.truncated(2);
        // Suppose 1,000 pesos are left, the rate is 18 today and 17 on an invoice without a
        // fluctuation of its own, and its balance is 100 dollars. It collects 55.55, worth 999.90;
        // the fluctuation is 944.35 less 55.55, or 888.80, and the day's difference 55.55. The
        // three parts add up to the pesos at the day's rate, so 0.10 stays free.
        pesosDia = enPesos(a, r);
        q = fluctuacionCobrada(f, a);
        dd = pesosDia - (a + q);
    } else if (D || P) {
        a = f.saldo <= d.s ? f.saldo : d.s;
    } else {
        // A peso balance of 1,800 at 18 asks for 100.00 dollars. In this case the row's collected
        // amount is in dollars although its balance is in pesos.
        const Currency convertido = cents(f.saldo / r);
        a = convertido <= d.sDlls ? convertido : d.sDlls;
    }
    if (D || P) {
        d.s = hastaCero(d.s - cents(a + q + dd));
        // On a peso account the dollar figure is derived again from the pesos left instead of
        // being lowered on its own, so the two cannot drift apart from row to row.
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

// Only a peso invoice going into a peso account does without the day's rate.
bool necesitaTipoCambio(bool enDolares, bool sePagaEnPesos) {
    return enDolares || !sePagaEnPesos;
}

// What a row knew of its invoice holds for that invoice only.
struct OlvidaDocumento {
    EstadoDeposito &e;
    ~OlvidaDocumento() {
        e.IEPSDocumento.reset();
        e.IDVendedorDocumento.reset();
    }
};

}  // namespace

// The totals start from zero on each call, so it can be repeated after any change to the rows. The
// balance is computed last because it depends on them.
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

// Spreads the voucher again from the first row, replacing what each invoice row had collected. The
// returned text is the message to show when a row needs the day's rate and there is none.
QString reparteFacturas(EstadoDeposito &e, std::vector<FilaFactura> &filas) {
    e.SePagaEnPesos = e.cuentaEnPesos();
    CalculaSaldoFicha(e);
    // The balance already has the listed rows taken out, so their amounts are added back first. A
    // voucher of 10,000 with 6,000 collected has a balance of 4,000 and offers 10,000 again.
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

// The collected amount stays as edited; only the parts that depend on it are worked out again, and
// only for a dollar invoice paid in pesos. For 100 dollars with an invoice rate of 17, no
// fluctuation of its own and 18 today, the fluctuation is 1,600 and the day's difference 100; at
// 16 today the difference would be -100. The totals in e are not touched, so totalesFacturas has
// to follow to bring them up to date.
void recalculaFilaEditada(const EstadoDeposito &e, FilaFactura &f) {
    if (!f.enDolares.value_or(false) || !f.sePagaEnPesos.value_or(false)) return;
    const Currency a = f.cobrado;
    f.fluctuacion = fluctuacionCobrada(f, a);
    f.perdidaUtilidad = enPesos(a, e.TipoCambio) - (a + f.fluctuacion);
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

// Splits at the first digit: A123 gives serie A and number 123, and 123 alone an empty serie. The
// rest must be a whole number that fits an int, so A12B, a text without digits and a number too
// long all give 0.
std::pair<QString, int> NumDocumentoBuscado(const QString &texto) {
    const QString t = texto.trimmed();
    int i = 0;
    while (i < t.size() && !t.at(i).isDigit()) ++i;
    bool ok = false;
    const int n = t.mid(i).toInt(&ok);
    return {t.left(i), ok ? n : 0};
}

// The document's ledger line with the lowest idcontabilidad under that main account decides; lines
// whose subaccount is '0' do not count. Without a line the result is an empty text.
QString cuentaIVADocumento(const QString &documento, int idDocumento, const QString &mayor) {
    db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT nomcuentafijo FROM vista_contabilidad WHERE iddocumento = :d AND documento = :doc "
                       "AND nomctamayorfijo = :m AND nomcuentafijo <> '0' ORDER BY idcontabilidad LIMIT 1"));
    q.bind(QStringLiteral("d"), idDocumento).bind(QStringLiteral("doc"), documento).bind(QStringLiteral("m"), mayor);
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("nomcuentafijo")).asString().trimmed();
}

namespace {

// The invoice's fields as the view gives them.
void leeFila(const db::Query &q, FacturaLeida &l) {
    l.estado = q.field(QStringLiteral("estadoregistro")).asString().trimmed();
    l.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
    l.tipoMoneda = q.field(QStringLiteral("tipomoneda")).asString();
    l.numFacComp = q.field(QStringLiteral("numfaccomp")).asString();
    l.numCliente = q.field(QStringLiteral("numcliente")).asString();
    l.nomCliente = q.field(QStringLiteral("nomcliente")).asString();
    l.fecha = q.field(QStringLiteral("fechafactura")).asDate();
    l.total = q.field(QStringLiteral("totalpagar")).asCurrency();
    l.iva = q.field(QStringLiteral("iva")).asCurrency();
    l.retIVA = q.field(QStringLiteral("retiva")).asCurrency();
    l.tipoCambio = q.field(QStringLiteral("tipocambio")).asRate();
    l.fluctuacion = q.field(QStringLiteral("fluctuacion")).asCurrency();
    l.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
}

// leeFactura and leeFacturas share this list and leeFila reads the columns by name, so a field
// added there must be added here too.
const char *const ColumnasFactura =
    "idfactura, estadoregistro, saldoapagar, tipomoneda, numfaccomp, numcliente, nomcliente, fechafactura, "
    "totalpagar, iva, retiva, tipocambio, fluctuacion, idcliente";

// The withholding subaccount the collection moves: "Ret 6" only.
QString retencionDe(const QString &cuenta) {
    return cuenta == QLatin1String("Ret 6") ? QStringLiteral("Ret 6") : QString();
}

// The customer's account and RFC as the invoice grid takes them (the
// customer's first row of the view), each RFC's id read once per `rfcs`.
void leeCliente(FacturaLeida &l, std::map<QString, int> *rfcs) {
    // Needs idCliente already filled in. When the view has no such customer it returns before
    // conCliente is set, and agregaFacturaLeida copies the account and RFC only when that flag is
    // true.
    db::Query c(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT idcuentacontable, rfc FROM vista_clientes_datos_completos WHERE idcliente = :c"));
    c.bind(QStringLiteral("c"), l.idCliente);
    c.open();
    if (c.eof()) return;
    l.conCliente = true;
    l.idCtaCliente = c.field(QStringLiteral("idcuentacontable")).asInteger();
    const QString rfc = c.field(QStringLiteral("rfc")).asString();
    c.close();
    if (!rfcs) {
        l.idRFC = func->BuscaRFC(rfc);
        return;
    }
    const auto r = rfcs->find(rfc);
    l.idRFC = r != rfcs->end() ? r->second : rfcs->emplace(rfc, func->BuscaRFC(rfc)).first->second;
}

}  // namespace

// Empty when the invoice does not exist or belongs to another company. The customer is read last
// because its query uses the idCliente that leeFila fills.
std::optional<FacturaLeida> leeFactura(int idFactura) {
    db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT %1 FROM vista_facturas_datos_principales WHERE idfactura = :f AND idempresa = :e")
            .arg(QLatin1String(ColumnasFactura)));
    q.bind(QStringLiteral("f"), idFactura).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (q.eof()) return std::nullopt;
    FacturaLeida l;
    leeFila(q, l);
    q.close();
    l.nomCtaIVA = cuentaIVADocumento(QStringLiteral("Fac"), idFactura, QStringLiteral("IVA POR COBRAR"));
    l.nomCtaRetIVA =
        retencionDe(cuentaIVADocumento(QStringLiteral("Fac"), idFactura, QStringLiteral("ANTICIPOS DE IMPUESTOS")));
    leeCliente(l, nullptr);
    return l;
}

// Gives for many invoices what leeFactura gives for one, reading them in lots instead of with
// several queries per invoice. Ids not found in the current company are absent from the map, so
// callers must allow for a missing entry.
std::map<int, FacturaLeida> leeFacturas(const std::vector<int> &ids) {
    std::map<int, FacturaLeida> r;
    // The two-argument arg fills both places in one pass, so the %1 put in place of %2 survives as
    // the placeholder that leePorLotes fills with the ids.
    data::leePorLotes(QStringLiteral("SELECT %1 FROM vista_facturas_datos_principales WHERE idfactura IN (%2) AND "
                                     "idempresa = :e")
                          .arg(QLatin1String(ColumnasFactura), QStringLiteral("%1")),
                      ids, [&](const db::Query &q) {
                          FacturaLeida l;
                          leeFila(q, l);
                          r.emplace(q.field(QStringLiteral("idfactura")).asInteger(), std::move(l));
                      });
    // The first line of each invoice under each of the two main accounts,
    // as cuentaIVADocumento reads one.
    std::vector<int> halladas;
    for (const auto &[id, l] : r) halladas.push_back(id);
    constexpr std::size_t Lote = 500;
    for (std::size_t desde = 0; desde < halladas.size(); desde += Lote) {
        const std::size_t n = std::min(Lote, halladas.size() - desde);
        QStringList marcas;
        for (std::size_t k = 0; k < n; ++k) marcas << QStringLiteral(":i%1").arg(k);
        db::Query q(
            dbmAdministrativo->cnnAdministrativo,
            QStringLiteral("SELECT iddocumento, nomctamayorfijo, nomcuentafijo FROM vista_contabilidad WHERE "
                           "iddocumento IN (%1) AND documento = 'Fac' AND nomctamayorfijo IN ('IVA POR "
                           "COBRAR', 'ANTICIPOS DE IMPUESTOS') AND nomcuentafijo <> '0' ORDER BY idcontabilidad")
                .arg(marcas.join(u',')));
        for (std::size_t k = 0; k < n; ++k) q.bind(QStringLiteral("i%1").arg(k), halladas[desde + k]);
        std::set<std::pair<int, bool>> vistas;
        for (q.open(); !q.eof(); q.next()) {
            const int id = q.field(QStringLiteral("iddocumento")).asInteger();
            const bool iva =
                q.field(QStringLiteral("nomctamayorfijo")).asString().trimmed() == QLatin1String("IVA POR COBRAR");
            // Lines come in idcontabilidad order, so the first one seen for an invoice and main
            // account is the one cuentaIVADocumento would pick with LIMIT 1. The rest are passed
            // over, even when the first is a withholding account other than Ret 6.
            if (!vistas.emplace(id, iva).second) continue;
            const QString cuenta = q.field(QStringLiteral("nomcuentafijo")).asString().trimmed();
            FacturaLeida &l = r.at(id);
            if (iva)
                l.nomCtaIVA = cuenta;
            else
                l.nomCtaRetIVA = retencionDe(cuenta);
        }
    }
    // Each customer read once.
    std::map<int, FacturaLeida> clientes;
    std::map<QString, int> rfcs;
    for (auto &[id, l] : r) {
        auto c = clientes.find(l.idCliente);
        if (c == clientes.end()) {
            // This FacturaLeida is only a holder for the three customer fields copied below. It is
            // kept even when the customer is not found, so he is not asked for again.
            FacturaLeida x;
            x.idCliente = l.idCliente;
            leeCliente(x, &rfcs);
            c = clientes.emplace(l.idCliente, x).first;
        }
        l.conCliente = c->second.conCliente;
        l.idCtaCliente = c->second.idCtaCliente;
        l.idRFC = c->second.idRFC;
    }
    return r;
}

// The caller passes the invoice already read, or null when it was not found. A repeated invoice,
// an id below 1 or a load already stopped for lack of a rate does nothing. The other refusals set
// HayErrores, leave their text in carga and add no row.
void agregaFacturaLeida(EstadoDeposito &e, std::vector<FilaFactura> &filas, const QString &texto, int idFactura,
                        const FacturaLeida *l, CargaFactura &carga) {
    if (carga.faltaTipoCambio || idFactura < 1) return;
    const QString t = texto.trimmed();
    for (const FilaFactura &f : filas)
        if (f.idFactura == idFactura) return;
    if (!l) {
        e.HayErrores = true;
        carga.mensajes += QStringLiteral("No se encontró la factura: ") + t + QStringLiteral(". ");
        return;
    }
    if (l->estado == QLatin1String("Pagado") || l->estado == QLatin1String("Pagada") || l->saldo <= Currency()) {
        e.HayErrores = true;
        carga.mensajeInmediato = QStringLiteral("Ya está saldada la factura: ") + (t.isEmpty() ? l->numFacComp : t);
        return;
    }
    FilaFactura f;
    f.enDolares = l->tipoMoneda == QStringLiteral("Dólares");
    // Written to e as well because aplicaFila reads the payment currency from there, not from the
    // row.
    f.sePagaEnPesos = e.SePagaEnPesos = e.cuentaEnPesos();
    e.EsEnDolares = *f.enDolares;
    if (necesitaTipoCambio(*f.enDolares, e.SePagaEnPesos) && e.TipoCambio <= Rate()) {
        e.HayErrores = true;
        carga.mensajes += QStringLiteral("Debe capturar el tipo de cambio del día. ");
        carga.faltaTipoCambio = true;
        return;
    }
    f.numFacComp = l->numFacComp;
    f.cliente = l->numCliente + u' ' + l->nomCliente;
    f.fecha = l->fecha;
    f.importe = l->total;
    f.saldo = l->saldo;
    f.iva = l->iva;
    f.retIVA = l->retIVA;
    f.tipoCambio = l->tipoCambio;
    if (*f.enDolares) f.fluctuacionFactura = l->fluctuacion;
    f.idFactura = idFactura;
    f.idCliente = l->idCliente;
    f.nomCtaIVA = l->nomCtaIVA;
    f.nomCtaRetIVA = l->nomCtaRetIVA;
    if (l->conCliente) {
        f.idCtaCliente = l->idCtaCliente;
        f.idRFC = e.IDRFCDocumento = l->idRFC;
    }
    // Against what the voucher has left once the rows already listed are counted.
    totalesFacturas(e, filas);
    Disponible d = disponibleFacturas(e, e.SaldoFicha);
    aplicaFila(e, f, d);
    // For a peso invoice paid in dollars the fluctuation is the value of those dollars at the
    // day's rate less the dollars themselves: 100 at 18 gives 1,700. It needs the collected amount
    // that aplicaFila has just set.
    if (!*f.enDolares && !e.SePagaEnPesos)
        f.fluctuacion = fluctuacionCambiaria(enPesos(f.cobrado, e.TipoCambio), f.cobrado);
    filas.push_back(f);
    totalesFacturas(e, filas);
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
    // The text comparison above can miss a repeat typed in another form, such as A007 for A7,
    // since both are searched as number 7; the id does not.
    for (const FilaFactura &f : filas)
        if (f.idFactura == idFactura) return;
    const std::optional<FacturaLeida> l = leeFactura(idFactura);
    agregaFacturaLeida(e, filas, texto, idFactura, l ? &*l : nullptr, carga);
}

// An invoice the query does not return keeps the entry the caller put in deFactura. The IEPS is
// copied there before the data is moved into conta, which must stay in that order.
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

void leeCobros(const std::vector<FilaFactura> &filas, ContabilidadCobro &conta, LecturaCobros &l) {
    std::vector<int> clientes, facturas;
    for (const FilaFactura &f : filas) {
        if (f.cobrado <= Currency()) continue;
        // The zero pair marks the customer as asked for and stays if the view does not return him;
        // preparaCobros then refuses the row for lack of an account.
        if (l.cuentasCliente.emplace(f.idCliente, std::pair{0, 0}).second) clientes.push_back(f.idCliente);
        // An invoice whose IEPS may move, or with a salesman, is read for
        // its share and commission too.
        if ((!f.ieps || *f.ieps > Currency() || !f.idVendedor || *f.idVendedor > 0) &&
            l.deFactura.emplace(f.idFactura, std::pair{0, Currency()}).second)
            facturas.push_back(f.idFactura);
    }
    data::leePorLotes(QStringLiteral("SELECT idcliente, idcuentacontable, idcuentafluctuacion FROM "
                                     "vista_clientes_datos_completos WHERE idempresa = :e AND idcliente IN (%1)"),
                      clientes, [&](const db::Query &q) {
                          l.cuentasCliente[q.field(QStringLiteral("idcliente")).asInteger()] = {
                              q.field(QStringLiteral("idcuentacontable")).asInteger(),
                              q.field(QStringLiteral("idcuentafluctuacion")).asInteger()};
                      });
    leeFacturasCobradas(facturas, conta, l.deFactura);
}

// Works in memory only, so a row refused here stops the save before any collection is written.
// cobradas and cobros grow together and share the same index, which the ids returned by the write
// are matched to; rows that collect nothing are in neither.
bool preparaCobros(EstadoDeposito &e, const std::vector<FilaFactura> &filas, LecturaCobros &l,
                   std::vector<const FilaFactura *> &cobradas, std::vector<Tfunc::CobroFactura> &cobros) {
    const Rate r = e.TipoCambio;
    const auto falla = [&e](const QString &texto) {
        e.falla(texto);
        return false;
    };
    for (const FilaFactura &f : filas) {
        const Currency a = f.cobrado;
        if (a <= Currency()) continue;
        const QString fac = f.numFacComp;
        if (!f.enDolares) {
            e.EsEnDolares = false;
            return falla(QStringLiteral("No se especifica el tipo de moneda de la Fac: ") + fac + QStringLiteral(". "));
        }
        e.EsEnDolares = *f.enDolares;
        if (!f.sePagaEnPesos) {
            e.SePagaEnPesos = false;
            return falla(QStringLiteral("No se especifica el tipo de moneda con el que se paga la Fac: ") + fac +
                         QStringLiteral(". "));
        }
        e.SePagaEnPesos = *f.sePagaEnPesos;
        // A peso invoice paid into an account in another currency is valued
        // at the day's rate: without one nothing can be recorded as paid.
        if ((e.EsEnDolares || !e.SePagaEnPesos) && r <= Rate())
            return falla(QStringLiteral("Debe especificarse el tipo de cambio del día del depósito. "));
        const int idCuentaCliente = l.cuentasCliente[f.idCliente].first;
        if (idCuentaCliente < 1) return falla(QStringLiteral("No se encontró una cuenta asignada al cliente. "));
        // True also for a dollar invoice paid with pesos, since its collected amount is in dollars
        // like its balance. Only a peso invoice paid in dollars needs converting: 100 dollars at
        // 18 lower the balance by 1,800 pesos.
        const bool mismaMoneda = e.EsEnDolares || e.SePagaEnPesos;
        const Currency pagado = mismaMoneda ? a : enPesos(a, r);
        const Currency nuevo = f.saldo - pagado;
        // The voucher line is in the account's currency. A dollar invoice paid with pesos adds its
        // parts, for instance 100 + 1,600 + 100 = 1,800; a peso invoice paid with 100 dollars
        // stays at 100, without its fluctuation.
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
    return true;
}

// The refused row's invoice named when the refusal names a row.
void rechazoCobros(EstadoDeposito &e, int codigo, const QString &fac) {
    e.IDFacturaRegistro = 0;
    const QString cual = fac.isEmpty() ? QString() : QStringLiteral(" No. Factura = ") + fac + QStringLiteral(". ");
    if (codigo == -131 || codigo == -132 || codigo == -133)
        return e.falla(QStringLiteral("Hubo errores en la actualización del estado de registro de la Factura,") + cual);
    e.falla(QStringLiteral("Hubo errores en el registro del detalle de la ficha de depósito,") + cual);
}

// ids must point to as many pairs as there are rows in cobradas, each with the register row's id
// first and the voucher line's second. It can run only after both have been written, since the
// journal and the commissions work with those ids.
bool contabilizaCobros(EstadoDeposito &e, const std::vector<const FilaFactura *> &cobradas,
                       const std::vector<Tfunc::CobroFactura> &cobros, const std::pair<int, int> *ids, LecturaCobros &l,
                       ContabilidadCobro &conta) {
    const OlvidaDocumento olvida{e};
    for (std::size_t i = 0; i < cobradas.size(); ++i)
        conta.conoceCobro(ids[i].first, cobros[i].registro.cantidadPagada);
    // The commissions' numbers in one wait, before the invoices' lines.
    {
        std::vector<ContabilidadCobro::ComisionPorCobrar> porCobrar;
        for (std::size_t i = 0; i < cobradas.size(); ++i) {
            const FilaFactura &f = *cobradas[i];
            const auto leida = l.deFactura.find(f.idFactura);
            const std::optional<int> vendedor = f.idVendedor                 ? f.idVendedor
                                                : leida != l.deFactura.end() ? std::optional(leida->second.first)
                                                                             : std::nullopt;
            // A salesman known to the row wins over the one read for the voucher; a row with
            // neither is left out of the numbering.
            if (vendedor) porCobrar.push_back({*vendedor, f.idFactura, ids[i].first});
        }
        conta.numeraComisiones(porCobrar);
    }
    // Each invoice's ledger lines and its salesman's commission.
    for (std::size_t i = 0; i < cobradas.size(); ++i) {
        const FilaFactura &f = *cobradas[i];
        // The journal takes its input from e, so these fields are set again for each row; one left
        // over would post the previous invoice's value with this one.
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
        const auto leida = l.deFactura.find(f.idFactura);
        e.IEPSDocumento = f.ieps                       ? f.ieps
                          : leida != l.deFactura.end() ? std::optional(leida->second.second)
                                                       : std::nullopt;
        e.IDVendedorDocumento = f.idVendedor                 ? f.idVendedor
                                : leida != l.deFactura.end() ? std::optional(leida->second.first)
                                                             : std::nullopt;
        e.EsEnDolares = *f.enDolares;
        e.SePagaEnPesos = *f.sePagaEnPesos;
        e.TipoCambioFactura = f.tipoCambio;
        auto &cuenta = l.cuentasCliente[f.idCliente];
        e.IDCuentaCliente = cuenta.first;
        e.IDCuentaFluctCliente = cuenta.second;
        e.IDFacturaRegistro = ids[i].first;
        e.DescripcionMovimiento = QStringLiteral("Fac ") + f.numFacComp;
        e.IDFichaDetalle = ids[i].second;
        conta.GuardaContabilidadCobro();
        cuenta.second = e.IDCuentaFluctCliente;
        if (e.HayErrores) {
            e.falla(QStringLiteral("Hubo un error al guardar la contabilidad de las facturas. "));
            return false;
        }
        conta.GuardaComisionVendedor(e.IDFichaDetalle);
        if (e.HayErrores) {
            e.falla(QStringLiteral("Hubo un error al guardar las comisiones de las facturas. "));
            return false;
        }
    }
    return true;
}

// The stages depend on each other: the reads feed the check, the check fills the two lists that go
// into one write, and the ids of that write feed the journal. A failure in one of them ends the
// save with its reason in e.
void GuardaCobranzaFacturas(EstadoDeposito &e, const std::vector<FilaFactura> &filas, ContabilidadCobro &conta) {
    tipoDelCatalogo(e, QStringLiteral("Facturas"));
    if (e.IDFicha <= 0) return e.falla(QStringLiteral(" No está seleccionada la ficha. "));
    const OlvidaDocumento olvida{e};
    // The invoices' ledger lines are gathered and posted together at the
    // end: a few statements for the whole voucher instead of one call per
    // line.  Whatever is left when the save stops early is dropped.
    const ContabilidadCobro::Agrupadas agrupa{conta};

    // The customers' accounts and, for the rows whose loader did not read
    // them, the invoices' salesman and IEPS: read for the whole voucher at
    // once.  A fluctuation account the journal creates for a customer is
    // kept for his next invoice.
    LecturaCobros lectura;
    leeCobros(filas, conta, lectura);

    // Every row checked and its register row and voucher line made ready;
    // then all of them written in one call.
    std::vector<const FilaFactura *> cobradas;
    std::vector<Tfunc::CobroFactura> cobros;
    if (!preparaCobros(e, filas, lectura, cobradas, cobros)) return;
    if (!cobros.empty()) {
        std::vector<std::pair<int, int>> ids;
        int rechazado = 0;
        const int codigo = func->AltaCobrosFacturas(cobros, ids, &rechazado);
        // A positive code is not enough: without one pair of ids per collection the journal could
        // not match them by index.
        if (codigo < 1 || ids.size() != cobros.size()) {
            // When the refusal gives no usable position, the message goes out without an invoice
            // number.
            const std::optional<std::size_t> k = qv::data::indiceRechazado(rechazado, cobradas.size());
            return rechazoCobros(e, codigo, k ? cobradas[*k]->numFacComp : QString());
        }
        if (!contabilizaCobros(e, cobradas, cobros, ids.data(), lectura, conta)) return;
    }
    // Must come before agrupa goes out of scope, as lines not posted by then are dropped.
    if (!conta.postea()) return e.falla(QStringLiteral("Hubo un error al guardar la contabilidad de las facturas. "));
}

}  // namespace qv::depositos
