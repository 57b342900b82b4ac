// A dollar amount is carried in the books as its nominal amount plus a
// fluctuation: the nominal amount in the customer's or bank's account and,
// in the matching fluctuation account, the amount times (rate - 1).  What the
// bank received against what the books carried for the paid amount is the
// day's exchange gain or loss.
#include "treasury/depositos/ContabilidadCobro.h"

#include "data/ComisionesVenta.h"
#include "data/FluctuacionCobro.h"
#include "data/MovimientosContables.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/money/Proporcion.h"
#include "platform/money/Reparto.h"

using qv::Currency;
using qv::Rate;

namespace qv::depositos {
namespace {

// Turns a negative amount into zero, so a line built from it can never carry a negative figure.
Currency positivoCobro(Currency x) {
    return x > Currency() ? x : Currency();
}
Currency centavos(Currency x) {
    return x.rounded(2);
}
// The amount's pesos at the rate, once to cents, less the amount: the part a
// fluctuation account carries.
Currency excedente(Currency importe, Rate tc) {
    // For 100 dollars at 18.50 this is 1,850 less 100, that is 1,750. A rate of 1 or less gives 0.
    return positivoCobro(fluctuacionCambiaria(enPesos(importe, tc), importe));
}
// The raw value counts ten-thousandths, so 1000 is 0.10.
const Currency diezCentavos = Currency::fromRaw(1000);

}  // namespace

// Records the sentence in the voucher state and returns false, which lets the checks below fail
// and leave in a single return.
bool ContabilidadCobro::falla(const QString &texto) {
    e.falla(texto);
    return false;
}

// Switching grouping off throws away the lines still kept, without posting them, together with the
// commission numbers. A caller that wants them in the books has to call postea first. The
// subaccounts already found are not forgotten.
void ContabilidadCobro::agrupaLineas(bool agrupa) {
    agrupa_ = agrupa;
    if (!agrupa) {
        lineas_.clear();
        mensajes_.clear();
        comisiones_.olvidaNumeros();
    }
}

bool ContabilidadCobro::postea() {
    if (lineas_.empty()) return true;
    // The lines leave the member lists before the posting is tried, so a refused batch is not sent
    // again by the next call.
    const std::vector<Tfunc::MovimientoContable> lineas = std::move(lineas_);
    const std::vector<QString> mensajes = std::move(mensajes_);
    lineas_.clear();
    mensajes_.clear();
    int rechazada = 0;
    if (data::altaContabilidadMovimientos(dbmAdministrativo->IDEmpresa, lineas, &rechazada) > 0) return true;
    // The batch reports which line was refused, and the message kept at the same position explains
    // it. This is why both lists must always have the same length. When the position is not
    // usable, only the general error text is shown.
    const std::optional<std::size_t> i = data::indiceRechazado(rechazada, mensajes.size());
    return falla(func->MensajeError + (i ? mensajes[*i] : QString()));
}

// Adds up the kept lines of one movement, cargos first and abonos second. Lines already posted are
// no longer in the list and are not counted, and any type other than "Cargo" counts as an abono.
std::pair<Currency, Currency> ContabilidadCobro::guardadas(int numMovimiento) const {
    Currency cargos, abonos;
    for (const Tfunc::MovimientoContable &m : lineas_) {
        if (m.numMovimiento != numMovimiento) continue;
        (m.tipoMovimiento == QLatin1String("Cargo") ? cargos : abonos) += m.importe;
    }
    return {cargos, abonos};
}

// Builds the kept form of a line from the voucher state as it is at this moment, so later changes
// to the state, such as the next document's description, do not reach it. The direct call in linea
// passes the same data, and a field added to one belongs in the other too.
Tfunc::MovimientoContable ContabilidadCobro::movimiento(const EstadoDeposito &e, const char *tipo, int cuenta,
                                                        Currency importe, const QString &documento, int idDocumento,
                                                        bool conTipoCambio, const QString &numDocumento) {
    Tfunc::MovimientoContable m;
    m.numMovimiento = e.NumMovimiento;
    m.tipoMovimiento = QString::fromLatin1(tipo);
    m.idCuentaContable = cuenta;
    m.importe = importe;
    m.idDocumento = idDocumento;
    m.documento = documento;
    m.idDocumentoRef = e.IDFicha;
    m.documentoRef = QStringLiteral("Ficha");
    m.tipoPoliza = e.TipoPoliza;
    m.numPoliza = e.NumPoliza;
    m.fecha = e.FechaFicha.startOfDay();
    m.ejercicio = e.Ejercicio;
    m.mes = e.Mes;
    m.idRFC = e.IDRFCDocumento;
    m.descripcion = e.DescripcionMovimiento;
    m.numDocumento = numDocumento;
    // Without this flag the line keeps its default rate, as a direct posting does by passing an
    // empty Rate.
    if (conTipoCambio) m.tipoCambio = e.TipoCambio;
    return m;
}

// Every ledger line built in this class passes through here. It is either kept for postea or
// posted at once, and true means only that it was accepted: a kept line can still be refused
// later, when the batch goes out.
bool ContabilidadCobro::linea(const char *tipo, int cuenta, Currency importe, const QString &documento, int idDocumento,
                              bool conTipoCambio, const QString &mensaje, const QString &numDocumento) {
    // A line the posting refuses on its face is posted on its own, after the
    // kept ones, so its refusal reads as it always did.
    if (agrupa_ && cuenta > 0 && importe > Currency() && e.NumMovimiento > 0) {
        lineas_.push_back(movimiento(e, tipo, cuenta, importe, documento, idDocumento, conTipoCambio, numDocumento));
        // Pushed together with its line, so that the position of a refused line finds its own
        // sentence.
        mensajes_.push_back(mensaje);
        return true;
    }
    // The kept lines go out first so that the books receive the lines in the order they were made;
    // if they fail, this one is not posted.
    if (!postea()) return false;
    if (func->AltaContabilidad(dbmAdministrativo->IDEmpresa, e.NumMovimiento, QString::fromLatin1(tipo), cuenta,
                               importe, idDocumento, documento, e.IDFicha, QStringLiteral("Ficha"), e.TipoPoliza,
                               e.NumPoliza, e.FechaFicha.startOfDay(), e.Ejercicio, e.Mes, e.IDRFCDocumento,
                               e.DescripcionMovimiento, Currency(), false, numDocumento, QString(), 0, 0, 0, QString(),
                               conTipoCambio ? e.TipoCambio : Rate(), QString(), 0, QString(), 0) > 0)
        return true;
    return falla(func->MensajeError + mensaje);
}

int ContabilidadCobro::subcuenta(int idCtaMayor, const QString &nomFijo) {
    const auto llave = std::make_pair(idCtaMayor, nomFijo);
    // Documents on one voucher tend to share the same few IVA accounts, so a repeated pair of
    // major account and fixed name is answered without another lookup.
    if (const auto it = subcuentas_.find(llave); it != subcuentas_.end()) return it->second;
    const int id = func->IDSubCuentaPorNomFijo(idCtaMayor, nomFijo);
    // Only a found one is kept: a missing one fails the save anyway.
    if (id > 0) subcuentas_.emplace(llave, id);
    return id;
}

Currency ContabilidadCobro::proporcion(Currency x) const {
    // The part of a document figure that matches the part collected. With IVA of 160 on a document
    // of 1,160 and 580 collected it gives 80. A document amount of zero gives 0 instead of a
    // division by zero.
    return e.ImporteDocumento > Currency() ? centavos(x.share(e.ImporteCobrado, e.ImporteDocumento)) : Currency();
}

Currency ContabilidadCobro::proporcionEnPesos(Currency x, Rate tipoCambio) const {
    // Converts first and takes the share afterwards: IVA of 16 dollars at 20.00 is 320 pesos, and
    // collecting half the document moves 160. The collected and total amounts stay in the
    // document's currency, since only their ratio counts.
    return parteProporcional(enPesos(x, tipoCambio), e.ImporteCobrado, e.ImporteDocumento);
}

bool ContabilidadCobro::fluctuacionBanco() {
    // The account found is kept in the voucher state, so later documents on the voucher skip the
    // search.
    if (e.IDCuentaFluctuacionBanco <= 0)
        e.IDCuentaFluctuacionBanco = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), e.IDCuentaBanco);
    return e.IDCuentaFluctuacionBanco > 0 ||
           falla(QStringLiteral("No está seleccionada la cuenta de Fluctuacion de Bancos Dlls. "));
}

// The accounts a dollar document's exchange lines need.
bool ContabilidadCobro::cuentasDolares(bool bancoSinPesos) {
    // All four accounts are settled before any line is made, so a missing one is reported before
    // the document has put anything in the books. The two fluctuation accounts are searched for
    // when absent; the loss and gain accounts must already be chosen.
    if (e.EsEnDolares) {
        if (e.IDCuentaFluctCliente <= 0)
            e.IDCuentaFluctCliente = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), e.IDCliente);
        if (e.IDCuentaFluctCliente <= 0) return falla(QStringLiteral("Falta la cuenta de Fluctuación del Cliente. "));
        if (!fluctuacionBanco()) return false;
        if (e.IDSubCtaPerdidaCambiaria <= 0)
            return falla(QStringLiteral("No está seleccionada la cuenta de Pérdida Cambiaria. "));
        if (e.IDSubCtaGananciaCambiaria <= 0)
            return falla(QStringLiteral("No está seleccionada la cuenta de Utilidad Cambiaria. "));
    }
    // A peso document paid in another currency also needs the bank's fluctuation account. Only
    // callers that post that case pass true.
    return !bancoSinPesos || e.SePagaEnPesos || fluctuacionBanco();
}

// The paid share of the document's IVA passes from pending to collected.
// @choice A share of 0 (an invoice at rate 0) posts nothing: a line of 0
// would be refused and stop the save.
bool ContabilidadCobro::lineasIVA(Currency iva, const QString &documento, int idDocumento, const QString &sinCobrado,
                                  const QString &fallaPorCobrar, const QString &fallaCobrado,
                                  const QString &sinPorCobrar) {
    // No account name means the document has no IVA to move, which is a success and not an error.
    if (e.NomCtaIVADocumento.isEmpty()) return true;
    // Both subaccounts are looked up before the share is tested, so a missing one fails the save
    // even when the share is 0.
    e.IDSubCtaIVAPorCobrar = subcuenta(e.IDCtaIVAPorCobrar, e.NomCtaIVADocumento);
    if (e.IDSubCtaIVAPorCobrar <= 0) return falla(sinPorCobrar);
    e.IDSubCtaIVACobrado = subcuenta(e.IDCtaIVACobrado, e.NomCtaIVADocumento);
    if (e.IDSubCtaIVACobrado <= 0) return falla(sinCobrado);
    // The lines of a remission are stored without the day's rate; those of the other documents
    // carry it.
    const bool tc = documento != QLatin1String("Rem");
    return iva <= Currency() ||
           (linea("Cargo", e.IDSubCtaIVAPorCobrar, iva, documento, idDocumento, tc, fallaPorCobrar) &&
            linea("Abono", e.IDSubCtaIVACobrado, iva, documento, idDocumento, tc, fallaCobrado));
}

bool ContabilidadCobro::retencionIVA(Currency retencion) {
    // The withheld IVA works like the IVA above, with its own pair of accounts: the paid share is
    // charged to recovered IVA and credited to tax advances. An empty name or a share of 0 posts
    // nothing.
    if (e.NomCtaRetIVADocumento.isEmpty()) return true;
    e.IDSubCtaRetIVAAnticipos = subcuenta(e.IDCtaAnticiposImpuestos, e.NomCtaRetIVADocumento);
    if (e.IDSubCtaRetIVAAnticipos <= 0)
        return falla(QStringLiteral("No existe la subcuenta de Ret. IVA en Anticipos de Impuestos. "));
    e.IDSubCtaRetIVARecuperado = subcuenta(e.IDCtaIVARecuperado, e.NomCtaRetIVADocumento);
    if (e.IDSubCtaRetIVARecuperado <= 0)
        return falla(QStringLiteral("No existe la subcuenta de IVA Recuperado para la retención. "));
    const QString fac = QStringLiteral("Fac");
    return retencion <= Currency() ||
           (linea("Cargo", e.IDSubCtaRetIVARecuperado, retencion, fac, e.IDFactura, true,
                  QStringLiteral("No se guardó el movimiento de cargo al IVA Recuperado por la retención. ")) &&
            linea("Abono", e.IDSubCtaRetIVAAnticipos, retencion, fac, e.IDFactura, true,
                  QStringLiteral("No se guardo el movimiento de abono a la Retención de IVA de Anticipos de "
                                 "Impuestos. ")));
}

bool ContabilidadCobro::ieps(int idDocumento, Currency pagado, Rate tc) {
    // An invoice known to carry no IEPS moves none.
    if (e.IEPSDocumento && *e.IEPSDocumento <= Currency()) return true;
    // The IEPS lines are made here only while grouping is on and calls are not forced. When the
    // share cannot be worked out here, control falls through to the call below, which does the
    // whole job.
    if (!porLlamada && agrupa_ && e.NumMovimiento > 0) {
        if (const auto parte = partesIEPS_.parte(idDocumento, pagado, e.ImporteDocumento, tc)) {
            if (parte->importe <= Currency()) return true;
            const QString fac = QStringLiteral("Fac");
            const QString mensaje = QStringLiteral("Hubo errores en la contabilidad de ieps. ");
            return linea("Cargo", parte->cargo, parte->importe, fac, idDocumento, false, mensaje, parte->numero) &&
                   linea("Abono", parte->abono, parte->importe, fac, idDocumento, false, mensaje, parte->numero);
        }
    }
    // The call writes to the books by itself, so the kept lines must be there before it.
    if (!postea()) return false;
    if (func->GuardarContaIEPS(idDocumento, e.NumMovimiento, pagado, e.ImporteDocumento, e.IDFicha,
                               QStringLiteral("Ficha"), e.TipoPoliza, e.NumPoliza, e.FechaFicha.startOfDay(),
                               e.Ejercicio, e.Mes, e.IDRFCDocumento, e.DescripcionMovimiento, Currency(), false,
                               tc) > 0)
        return true;
    return falla(func->MensajeError + QStringLiteral("Hubo errores en la contabilidad de ieps. "));
}

// The exchange lines of a dollar document after the customer's abono, as
// every collection posts them; with `umbral` a difference under 0.10 posts
// nothing.
bool ContabilidadCobro::fluctuacionDocumento(const QString &documento, int idDocumento, Rate tipoDocumento,
                                             bool conPesos, Umbral umbral) {
    // Gathers the inputs and leaves the arithmetic to posteaFluctuacionCobro. The account ids are
    // read as they stand and none is looked up here, so they must be filled beforehand; factura
    // and notaCargo do that through cuentasDolares.
    cobros::FluctuacionCobro f;
    f.pagado = e.ImporteCobrado;
    f.tipoCambioDia = e.TipoCambio;
    f.tipoCambioDocumento = tipoDocumento;
    f.sePagaEnPesos = e.SePagaEnPesos;
    f.fluctuacionCapturada = conPesos;
    f.fluctuacionCliente = e.FluctuacionDocumento;
    if (umbral == ConUmbral) f.umbral = diezCentavos;
    f.ajustePendiente = e.DiferenciaGastosND;
    f.numMovimiento = e.NumMovimiento;
    // Passed as a function so the sums are taken when they are needed. They cover lines still in
    // memory, the customer's abono among them when it was kept, which a query on the books would
    // not find yet.
    f.guardadas = [this] { return guardadas(e.NumMovimiento); };
    f.cuentaFluctBanco = e.IDCuentaFluctuacionBanco;
    f.cuentaFluctCliente = e.IDCuentaFluctCliente;
    f.cuentaPerdida = e.IDSubCtaPerdidaCambiaria;
    f.cuentaGanancia = e.IDSubCtaGananciaCambiaria;
    // The lines come back through linea, so they follow the same grouping and error rules as the
    // rest of the document.
    return cobros::posteaFluctuacionCobro(f, [&](const char *tipo, int cuenta, Currency importe, const QString &m) {
        return linea(tipo, cuenta, importe, documento, idDocumento, true, m);
    });
}

// Posts an invoice in a fixed order: IVA, withheld IVA, IEPS, the customer's abono and last the
// exchange lines. The first step that fails leaves the others undone, and the rollback of the save
// is what removes those already posted.
bool ContabilidadCobro::factura() {
    if (e.IDCuentaCliente <= 0) return falla(QStringLiteral("No está seleccionada la cuenta del cliente. "));
    if (e.IDFactura <= 0) return falla(QStringLiteral("No está seleccionada ninguna factura. "));
    if (!cuentasDolares(true)) return false;
    // A peso invoice whose payment is not in pesos: the collected amount is in the payment's
    // currency and has to be converted before it is compared with the invoice.
    const bool pesosAOtra = !e.EsEnDolares && !e.SePagaEnPesos;
    const auto importeIVA = [&](Currency x) {
        if (e.EsEnDolares) return proporcionEnPesos(x, e.TipoCambioFactura);
        // With 29 collected at 20.00 on an invoice of 1,160 pesos, the payment is worth 580, so
        // IVA of 160 moves 80. Comparing 29 directly with 1,160 would move only 4.
        if (pesosAOtra) return parteProporcional(x, enPesos(e.ImporteCobrado, e.TipoCambio), e.ImporteDocumento);
        return proporcion(x);
    };
    const QString fac = QStringLiteral("Fac");
    if (!lineasIVA(importeIVA(e.IVADocumento), fac, e.IDFactura,
                   QStringLiteral("No existe la subcuenta de IVA cobrado. "),
                   QStringLiteral("No se guardó el movimiento de cargo al IVA por Cobrar. "),
                   QStringLiteral("No se guardo el movimiento de abono al IVA Cobrado. "),
                   QStringLiteral("No existe la subcuenta de IVA por cobrar. ")) ||
        !retencionIVA(importeIVA(e.RetIVADocumento)) ||
        !ieps(e.IDFactura, pesosAOtra ? enPesos(e.ImporteCobrado, e.TipoCambio) : e.ImporteCobrado,
              e.EsEnDolares ? e.TipoCambioFactura : Rate()))
        return false;
    // The customer owes pesos, so the abono is the converted amount, 580 in that example.
    const Currency pagado = pesosAOtra ? enPesos(e.ImporteCobrado, e.TipoCambio) : e.ImporteCobrado;
    if (!linea("Abono", e.IDCuentaCliente, pagado, fac, e.IDFactura, true,
               QStringLiteral("No se guardó el movimiento de abono al cliente. ")))
        return false;
    if (pesosAOtra) {
        // The bank's account carries the nominal 29, and this cargo adds the other 551, so the two
        // together match the abono of 580.
        const Currency banco = excedente(e.ImporteCobrado, e.TipoCambio);
        return banco <= Currency() || linea("Cargo", e.IDCuentaFluctuacionBanco, banco, fac, e.IDFactura, true,
                                            QStringLiteral("No se guardó el movimiento de la fluctuacion en Bancos. "));
    }
    // Comes after the abono because the exchange step can count the lines kept so far. A peso
    // invoice paid in pesos ends without it.
    return !e.EsEnDolares || fluctuacionDocumento(fac, e.IDFactura, e.TipoCambioFactura, true, ConUmbral);
}

// A note carries no IEPS of its own, and the IEPS posting reads invoices: a
// note's id there would post (or refuse for want of) an unrelated invoice's.
bool ContabilidadCobro::notaCargo() {
    if (e.IDCuentaCliente <= 0) return falla(QStringLiteral("No está seleccionada la cuenta del cliente. "));
    if (e.IDNota <= 0) return falla(QStringLiteral("No está seleccionada ninguna nota de cargo. "));
    // False, since only dollar notes post exchange lines here; a peso note does not ask for the
    // bank's fluctuation account.
    if (!cuentasDolares(false)) return false;
    const QString nota = QStringLiteral("Nota");
    const Currency iva =
        e.EsEnDolares ? proporcionEnPesos(e.IVADocumento, e.TipoCambioNota) : proporcion(e.IVADocumento);
    if (!lineasIVA(iva, nota, e.IDNota, QStringLiteral("No existe la subcuenta de IVA cobrado. "),
                   QStringLiteral("No se guardó el movimiento de cargo al IVA por Cobrar. "),
                   QStringLiteral("No se guardo el movimiento de abono al IVA Cobrado. "),
                   QStringLiteral("No existe la subcuenta de IVA por cobrar. ")) ||
        !linea("Abono", e.IDCuentaCliente, e.ImporteCobrado, nota, e.IDNota, true,
               QStringLiteral("No se guardó el movimiento de abono al cliente. ")))
        return false;
    // No captured fluctuation and no threshold, so differences below 0.10 are posted too, unlike
    // on an invoice.
    return !e.EsEnDolares || fluctuacionDocumento(nota, e.IDNota, e.TipoCambioNota, false, SinUmbral);
}

bool ContabilidadCobro::anticipo() {
    // An advance has no invoice behind it, so there is no IVA or IEPS step: the amount goes to the
    // customer's advance subaccount, with a separate abono for the dollar fluctuation.
    if (e.IDSubCtaAnticipoCliente < 1)
        return falla(QStringLiteral("No está seleccionada la subcuenta de anticipo de cliente. "));
    if (e.IDAnticipo < 1) return falla(QStringLiteral("No está seleccionada ningun anticipo. "));
    const QString anti = QStringLiteral("Anti");
    if (!linea("Abono", e.IDSubCtaAnticipoCliente, e.ImporteAnticipo, anti, e.IDAnticipo, false,
               QStringLiteral("No se guardó el movimiento de abono al cliente. ")))
        return false;
    if (e.FluctuacionDolares > Currency()) {
        // Searched for only when there is a fluctuation to post, and then kept in the state.
        if (e.IDSubCtaFluctAnticipoDolares <= 0)
            e.IDSubCtaFluctAnticipoDolares =
                func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Anticipo Cliente"), e.IDCliente);
        if (e.IDSubCtaFluctAnticipoDolares <= 0)
            return falla(QStringLiteral("No se encontró la cuenta de Anticipo de Clientes Dólares. "));
        if (!linea("Abono", e.IDSubCtaFluctAnticipoDolares, e.FluctuacionDolares, anti, e.IDAnticipo, false,
                   QStringLiteral("No se guardó el movimiento de abono a la fluctuación de Anticipo de Clientes "
                                  "Dólares. ")))
            return false;
    }
    const QString dolares = QStringLiteral("Dólares");
    // The cargo to the bank's fluctuation account is made only when bank and customer both work in
    // dollars; otherwise the advance ends here.
    if (func->TipoMonedaPorID(e.IDMonedaBanco) != dolares || func->TipoMonedaPorID(e.IDMonedaCliente) != dolares)
        return true;
    return fluctuacionBanco() &&
           linea("Cargo", e.IDCuentaFluctuacionBanco, e.FluctuacionDolares, anti, e.IDAnticipo, false,
                 QStringLiteral("No se guardó el movimiento de Cargo a la fluctuación de Bancos"));
}

// One routine for both kinds of factoring. The flag picks the variant, and the invoice's rate is
// used only when the flag and the invoice both say dollars.
bool ContabilidadCobro::factoraje(bool dolares) {
    if (e.IDCuentaCliente <= 0) return falla(QStringLiteral("No está seleccionada la cuenta del cliente. "));
    if (e.IDFactura <= 0) return falla(QStringLiteral("No está seleccionada ninguna factura. "));
    const QString fac = QStringLiteral("Fac");
    const Currency iva = dolares && e.EsEnDolares ? proporcionEnPesos(e.IVADocumento, e.TipoCambioFactura)
                                                  : proporcion(e.IVADocumento);
    const QString abonoCliente = QStringLiteral("No se guardó el movimiento de abono al cliente. ");
    if (!lineasIVA(iva, fac, e.IDFactura, QStringLiteral("No existe la subcuenta de IVA cobrado. "),
                   QStringLiteral("No se guardó el movimiento de cargo al IVA por Cobrar. "),
                   QStringLiteral("No se guardo el movimiento de abono al IVA Cobrado. "),
                   QStringLiteral("No existe la subcuenta de IVA por cobrar. ")) ||
        !ieps(e.IDFactura, e.ImporteCobrado, dolares && e.EsEnDolares ? e.TipoCambioFactura : Rate()) ||
        !linea("Abono", e.IDCuentaCliente, e.ImporteCobrado, fac, e.IDFactura, true, abonoCliente))
        return false;
    if (dolares) return !e.EsEnDolares || fluctuacionDocumento(fac, e.IDFactura, e.TipoCambioFactura, false, SinUmbral);
    // In the peso variant the factor's commission also pays the invoice: with 950 received and a
    // commission of 50, two abonos credit the customer with 1,000.
    return e.ImporteComisionFact <= Currency() ||
           linea("Abono", e.IDCuentaCliente, e.ImporteComisionFact, fac, e.IDFactura, true, abonoCliente);
}

// The shortest document: the IVA share and the customer's abono, neither with a rate, and no IEPS
// or exchange lines.
bool ContabilidadCobro::remision() {
    if (e.IDCuentaCliente <= 0) return falla(QStringLiteral("No está seleccionada la cuenta del cliente. "));
    if (e.IDRemision <= 0) return falla(QStringLiteral("No está seleccionada ninguna remisión. "));
    const QString rem = QStringLiteral("Rem");
    return lineasIVA(proporcion(e.IVADocumento), rem, e.IDRemision,
                     QStringLiteral("No existe la subcuenta de IVA cobrado"),
                     QStringLiteral("No se guardo el movimiento de cargo al IVA por cobrar. "),
                     QStringLiteral("No se guardó el movimiento de abono al IVA cobrado. "),
                     QStringLiteral("No existe la subcuenta de IVA por cobrar. ")) &&
           linea("Abono", e.IDCuentaCliente, e.ImporteCobrado, rem, e.IDRemision, false,
                 QStringLiteral("No se guardó el movimiento de abono al cliente. "));
}

std::optional<data::ComisionesVenta::Cobro> ContabilidadCobro::cobroAgrupado(int idFactura, int idFacturaRegistro) const {
    const auto factura = facturas_.find(idFactura);
    const auto cobro = cobros_.find(idFacturaRegistro);
    // Gives nothing unless grouping is on and both the invoice and its register row were loaded
    // beforehand. An empty result is no error; it tells the caller to take the direct route.
    if (porLlamada || !agrupa_ || e.NumMovimiento <= 0 || factura == facturas_.end() || cobro == cobros_.end())
        return std::nullopt;
    const DatosFactura &f = factura->second;
    data::ComisionesVenta::Cobro c;
    c.idFactura = idFactura;
    c.idFacturaRegistro = idFacturaRegistro;
    c.idFicha = e.IDFicha;
    c.numMovimiento = e.NumMovimiento;
    c.idSucursal = f.idSucursal;
    c.idMoneda = f.idMoneda;
    c.numFactura = f.numFactura;
    c.cobrado = cobro->second;
    c.subtotal = f.subtotal;
    c.total = f.total;
    return c;
}

// Finds which collections will register a commission and asks for all their numbers in one go. An
// invoice collected twice appears twice in the list, since each collection registers its own. Rows
// without a seller or without loaded data are left out.
void ContabilidadCobro::numeraComisiones(const std::vector<ComisionPorCobrar> &cobros) {
    std::vector<int> facturas;
    for (const ComisionPorCobrar &k : cobros) {
        if (k.idVendedor <= 0) continue;
        const auto c = cobroAgrupado(k.idFactura, k.idFacturaRegistro);
        if (c && comisiones_.registraria(k.idVendedor, *c)) facturas.push_back(k.idFactura);
    }
    comisiones_.numera(facturas);
}

// True means the commission was dealt with here, even if it failed, in which case the error is
// already in the state. False means nothing was settled and the caller must use the direct call.
bool ContabilidadCobro::comisionAgrupada(int idVendedor, int idFichaDetalle) {
    const auto cobro = cobroAgrupado(e.IDFactura, e.IDFacturaRegistro);
    if (!cobro) return false;
    const data::ComisionesVenta::Cobro &c = *cobro;
    const QString fallo = QStringLiteral("No se guardó la comisión. ");
    const std::size_t antes = lineas_.size();
    qint64 id = 0;
    try {
        id = comisiones_.registra(idVendedor, c, lineas_);
    } catch (const db::DbError &x) {
        // Removes the lines added before the exception, so the list again matches its messages one
        // to one.
        lineas_.resize(antes);
        e.falla(QString::fromUtf8(x.what()) + QStringLiteral(" ") + fallo);
        return true;
    }
    // What the call would refuse is left to it.
    if (id <= 0) return false;
    // The commission added lines but no messages. Growing the list to the same length gives each
    // new line this sentence and keeps the positions aligned for postea.
    mensajes_.resize(lineas_.size(), fallo);
    if (func->ActualizaComisionFichaDetalle(e.IDFicha, idFichaDetalle, int(id)) <= 0)
        e.falla(func->MensajeError + fallo);
    return true;
}

void ContabilidadCobro::GuardaComisionVendedor(int idFichaDetalle) {
    // A seller already loaded, even as 0, is used as it is; the query runs only when none was
    // loaded. An invoice without a seller earns no commission and is no error.
    const int idVendedor = e.IDVendedorDocumento ? *e.IDVendedorDocumento : func->IDVendedorFactura(e.IDFactura);
    if (idVendedor <= 0) return;
    if (comisionAgrupada(idVendedor, idFichaDetalle)) return;
    // The direct call does its own posting, so the lines kept so far must reach the books first.
    if (!postea()) return;
    const int r = func->AltaComisionesConta(e.IDFactura, e.IDFacturaRegistro, e.NumMovimiento, e.IDFicha);
    if (r < 0) {
        e.falla(func->MensajeError + QStringLiteral("No se guardó la comisión. "));
        return;
    }
    if (func->ActualizaComisionFichaDetalle(e.IDFicha, idFichaDetalle, r) <= 0)
        e.falla(func->MensajeError + QStringLiteral("No se guardó la comisión. "));
}

// The entry point the savers call once per document, after filling the state. It picks the posting
// by the collection type and reports failure only through that state. While grouping is on, a good
// result means the lines were kept, so the caller still has to run postea.
void ContabilidadCobro::GuardaContabilidadCobro() {
    const QString &t = e.TipoCobranza;
    const auto es = [&t](std::initializer_list<const char *> nombres) {
        // The match is exact, accents and capitals included; the names are read as UTF-8 because
        // of texts such as "Remisión".
        for (const char *n : nombres)
            if (t == QString::fromUtf8(n)) return true;
        return false;
    };
    // Stays true for the types named below; otroDeposito receives it and can clear it, and then
    // the voucher's step is not advanced.
    bool ok = true, conocido = true;
    if (es({"Facturas", "Factura"}))
        ok = factura();
    else if (es({"Notas de cargo"}))
        ok = notaCargo();
    else if (es({"Anticipo de clientes", "Anticipo de cliente"}))
        ok = anticipo();
    else if (es({"Facturas por Factoraje M.N.", "Facturas x Factoraje M.N."}))
        ok = factoraje(false);
    else if (es({"Facturas por Factoraje Dlls", "Facturas x Factoraje Dlls"}))
        ok = factoraje(true);
    else if (es({"Remisiones", "Remisión"}))
        ok = remision();
    else
        ok = otroDeposito(conocido);
    // Step 3 once per voucher: every later document finds it there.
    if (!ok || !conocido || e.IDFichaPaso3 == e.IDFicha) return;
    if (func->ActualizaNumLogFicha(e.IDFicha, 3) <= 0) return e.falla(func->MensajeError);
    // Noted only after the update succeeded, and by voucher id, so another voucher handled with
    // the same state still gets its own update.
    e.IDFichaPaso3 = e.IDFicha;
}

}  // namespace qv::depositos
