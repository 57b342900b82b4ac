/*
 * Takes customer advances received in a deposit and applies them to the customer's invoices, in
 * two stages. aplicaAnticipo only builds rows in memory: an advance row followed by the invoice
 * rows among which its amount is spread. GuardaCobranzaAnticipos later walks those rows in order,
 * saves each advance with its voucher and ledger lines, and applies it to the invoices that
 * follow. EstadoDeposito carries the current row's ids, amounts and errors from step to step, so
 * an advance row has to come before its invoices. The first failure ends the walk.
 */
#include "treasury/depositos/CobranzaAnticipos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/Proporcion.h"
#include "platform/money/Reparto.h"
#include "treasury/depositos/ContabilidadCobro.h"
#include "treasury/depositos/CuentasDeposito.h"

using qv::Currency;
using qv::Rate;

namespace qv::depositos {
namespace {

// Negative results count as nothing: 5.00 stays 5.00 and -3.00 becomes zero. It serves both the
// exchange amounts and the part of an advance still free.
Currency positivoAnticipo(Currency x) {
    return x > Currency() ? x : Currency();
}
bool esDolares(const QString &moneda) {
    return moneda == QStringLiteral("Dólares");
}

// The advance of the current row: found or created subaccount, currency
// rules, the advance record, its voucher line and ledger lines.
bool guardaAnticipoCliente(EstadoDeposito &e, const FilaAnticipo &f, ContabilidadCobro &conta) {
    // Zeroed first so that an early return cannot leave the previous advance's id for the invoice
    // rows to use.
    e.IDAnticipo = 0;
    const bool bancoEnPesos = e.cuentaEnPesos();
    const bool clienteEnDolares = esDolares(func->TipoMonedaPorID(e.IDMonedaCliente));
    const Currency importe = f.importeAnticipo;
    const Rate r = e.TipoCambio;
    // Of the four pairings of bank and customer currency this is the one refused. A dollar bank
    // with a dollar customer keeps the amount as typed, a peso bank with a dollar customer divides
    // it by the rate, and pesos on both sides carry no exchange amount.
    if (!bancoEnPesos && !clienteEnDolares) {
        e.falla(QStringLiteral("No puede registrar un anticipo en Moneda Nacional, con el banco en Dólares. "));
        return false;
    }
    if (!bancoEnPesos) {
        e.ImporteAnticipo = importe;
        e.FluctuacionDolares = positivoAnticipo(fluctuacionCambiaria(enPesos(importe, r), importe));
    } else if (clienteEnDolares) {
        // The amount is divided by this rate just below, so zero has to be refused here.
        if (r <= Rate()) {
            e.falla(QStringLiteral("Debe especificar el tipo de cambio. "));
            return false;
        }
        // The advance is kept in dollars to four decimals: 10,000.00 pesos at 18.50 give 540.5405.
        // The exchange amount is then worked out from that rounded figure, so it agrees with the
        // advance as recorded.
        e.ImporteAnticipo = (importe / r).rounded(4);
        e.FluctuacionDolares = positivoAnticipo(fluctuacionCambiaria(enPesos(e.ImporteAnticipo, r), e.ImporteAnticipo));
    } else {
        e.ImporteAnticipo = importe;
        e.FluctuacionDolares = Currency();
    }
    // Tested after the conversion, so it judges the figure that will be recorded and not the one
    // typed.
    if (e.ImporteAnticipo <= Currency()) {
        e.falla(QStringLiteral("El importe del anticipo debe ser mayor a cero. "));
        return false;
    }
    // The number comes from the numbering of the advances inside this save.
    e.IDAnticipo = func->AltaAnticipo(QStringLiteral("Cliente"), e.IDCliente, 0, 0, e.FechaFicha.startOfDay(),
                                      e.ImporteAnticipo, r, e.FluctuacionDolares, e.IDMonedaCliente, 0, e.IDFicha,
                                      QStringLiteral("Anticipo"), e.IDSubCtaAnticipoCliente);
    if (e.IDAnticipo <= 0) {
        e.IDAnticipo = 0;
        e.falla(func->MensajeError);
        return false;
    }
    const QString nombre = f.nomCliente.trimmed();
    e.DescripcionMovimiento = nombre.isEmpty() ? QStringLiteral("Ant. Clie.") : QStringLiteral("Ant. Clie.: ") + nombre;
    // The voucher line takes importe, in the bank account's currency, while the advance record
    // above took ImporteAnticipo, which may have been converted to dollars. The advance has to
    // exist first because the line stores its id.
    Tfunc::FichaDetalle det = lineaFicha(e, e.CobroAnticipos, e.IDSubCtaAnticipoCliente, importe);
    det.idAnticipo = e.IDAnticipo;
    e.IDFichaDetalle = func->AltaFichasDetalles(det);
    if (e.IDFichaDetalle <= 0) {
        e.falla(QStringLiteral("Hubo errores al guardar el anticipo del cliente: ") + nombre);
        return false;
    }
    // No result is taken from this call; success is read from e.HayErrores, so an error already
    // set there also makes the advance fail.
    conta.GuardaContabilidadCobro();
    return !e.HayErrores;
}

// The ledger lines of one application, under a movement of their own
// (journal "Fac" numbered by the invoice): the customer is paid by the
// advance, the exchange lines of a dollar customer and the paid share of the
// invoice's IVA passing from pending to collected.
class ContabilidadAplicacion {
public:
    ContabilidadAplicacion(EstadoDeposito &estado, int numFactura) : e(estado), numFactura_(numFactura) {
        // One movement number is taken per object and shared by the lines it writes, so each
        // application needs an object of its own.
        numMovimiento_ = func->SiguienteNumMovimiento();
    }

    // The ids common to both currencies are checked before the first line is written; the accounts
    // and rates of a dollar customer are checked just before the lines that use them. The first
    // line that cannot be saved ends the method with false.
    bool guarda() {
        if (e.IDFactura <= 0) return falla(QStringLiteral("No está seleccionada ninguna factura. "));
        const bool dolares = esDolares(func->TipoMonedaPorID(e.IDMonedaCliente));
        // The RFC is demanded only when the customer's currency is not dollars.
        if (!dolares && e.IDRFCDocumento <= 0) return falla(QStringLiteral("Falta el rfc. "));
        if (e.IDCuentaCliente <= 0) return falla(QStringLiteral("No se encontró la cuenta del cliente seleccionado. "));
        if (e.IDSubCtaAnticipoCliente <= 0)
            return falla(QStringLiteral("No se encontró la cuenta del anticipo del cliente seleccionado. "));
        const Currency p = e.ImporteCobrado;
        if (!linea("Abono", e.IDCuentaCliente, p,
                   QStringLiteral("No se guardó el movimiento de abono a la cuenta del cliente. ")))
            return false;
        Currency cf, af;
        if (dolares) {
            // GuardaCobranzaAnticipos zeroes this account for each row, so the one looked up here
            // belongs to the current customer and not to that of an earlier row.
            if (e.IDCuentaFluctCliente <= 0)
                e.IDCuentaFluctCliente = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), e.IDCliente);
            if (e.IDCuentaFluctCliente <= 0)
                return falla(QStringLiteral("Falta la subcuenta de fluctuación en Cuentas por cobrar Dlls."));
            if (e.TipoCambioFactura <= Rate())
                return falla(QStringLiteral("No se encontró el tipo de cambio con el que se guardó la factura. "));
            // p is valued here at the invoice's rate, and further down, for af, at the rate of the
            // deposit that brought the advance.
            cf = positivoAnticipo(fluctuacionCambiaria(enPesos(p, e.TipoCambioFactura), p));
            if (!linea("Abono", e.IDCuentaFluctCliente, cf,
                       QStringLiteral("No se guardó el movimiento de la fluctuación en Cuentas por cobrar Dlls. ")))
                return false;
        }
        if (!linea("Cargo", e.IDSubCtaAnticipoCliente, p,
                   QStringLiteral("No se guardó el movimiento de cargo a la cuenta del anticipo del cliente. ")))
            return false;
        if (dolares) {
            const int fluctAnticipo =
                func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Anticipo Cliente"), e.IDCliente);
            if (fluctAnticipo <= 0)
                return falla(QStringLiteral("Falta la subcuenta de fluctuación en Anticipo de Clientes Dlls. "));
            if (e.TipoCambio <= Rate())
                return falla(QStringLiteral("No se encontró el tipo de cambio con el que se guardó el anticipo. "));
            af = positivoAnticipo(fluctuacionCambiaria(enPesos(p, e.TipoCambio), p));
            if (!linea("Cargo", fluctAnticipo, af,
                       QStringLiteral("No se guardó el movimiento de la fluctuación en Anticipo de Clientes Dlls. ")))
                return false;
            if (cf > af && !linea("Cargo", e.IDSubCtaGananciaCambiaria, cf - af,
                                  QStringLiteral("No se guardó el movimiento de la Utilidad Cambiaria. ")))
                return false;
            if (cf < af && !linea("Abono", e.IDSubCtaPerdidaCambiaria, af - cf,
                                  QStringLiteral("No se guardó el movimiento de la Pérdida Cambiaria. ")))
                return false;
        }
        // An invoice without IVA is finished at this point; otherwise the result is that of moving
        // its IVA.
        return e.IVADocumento <= Currency() || iva();
    }

private:
    // Returns false so that a caller can record the sentence and leave in one statement.
    bool falla(const QString &texto) {
        e.falla(texto);
        return false;
    }
    // Writes one line of the shared movement, tied to both the invoice ("Fac") and the advance
    // ("Anti"). An id above zero means it was saved; otherwise the database layer's message goes
    // in front of the sentence given.
    bool linea(const char *tipo, int cuenta, Currency importe, const QString &mensaje) {
        const QString n = QString::number(numFactura_);
        if (func->AltaContabilidad(dbmAdministrativo->IDEmpresa, numMovimiento_, QString::fromLatin1(tipo), cuenta,
                                   importe, e.IDFactura, QStringLiteral("Fac"), e.IDAnticipo, QStringLiteral("Anti"),
                                   QStringLiteral("Fac"), numFactura_, e.FechaFicha.startOfDay(), e.Ejercicio, e.Mes,
                                   e.IDRFCDocumento, QStringLiteral("Fac ") + n, Currency(), false, QString(),
                                   QString(), 0, 0, 0, QString(), Rate(), QString(), 0, QString(), 0) > 0)
            return true;
        return falla(func->MensajeError + mensaje);
    }
    // The invoice's own IVA-pending lines, one per subaccount.
    bool iva() {
        struct Cuenta {
            int id;
            QString nombre;
            Currency abono;
        };
        // The subaccounts are copied out and the query ends with the inner block, before the loop
        // below posts lines and looks up accounts. The query sums only credits with an empty
        // documentoref, one total per subaccount.
        std::vector<Cuenta> cuentas;
        {
            db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT idcuentacontable, nomcuentafijo, SUM(abono) AS abono FROM "
                                       "vista_contabilidad WHERE idempresa = :e AND documento = 'Fac' AND "
                                       "iddocumento = :f AND documentoref = '' AND idctamayor = :m "
                                       "GROUP BY idcuentacontable, nomcuentafijo ORDER BY idcuentacontable"));
            q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
                .bind(QStringLiteral("f"), e.IDFactura)
                .bind(QStringLiteral("m"), e.IDCtaIVAPorCobrar);
            for (q.open(); !q.eof(); q.next())
                cuentas.push_back({q.field(QStringLiteral("idcuentacontable")).asInteger(),
                                   q.field(QStringLiteral("nomcuentafijo")).asString().trimmed(),
                                   q.field(QStringLiteral("abono")).asCurrency()});
        }
        // Each subaccount moves in the proportion of the invoice being paid: with 160.00 of IVA on
        // a 1,160.00 invoice, applying 580.00 moves 80.00. The same amount is charged to the
        // pending account and credited to the collected one, which keeps the pair balanced.
        for (const Cuenta &c : cuentas) {
            e.NomCtaIVADocumento = c.nombre;
            // The invoice's entry posted its IVA in pesos, a dollar
            // invoice's too: its share is already pesos (it was once taken
            // at the invoice's rate a second time, to four decimals).
            const Currency v = parteProporcional(c.abono, e.ImporteCobrado, e.ImporteDocumento);
            e.IDSubCtaIVAPorCobrar = c.id;
            if (v <= Currency()) continue;
            if (!linea("Cargo", c.id, v, QStringLiteral("No se guardó el movimiento de cargo al IVA por cobrar. ")))
                return false;
            // The collected subaccount is found by the fixed name of the pending one, so each
            // pending subaccount with a share to move needs a namesake under IDCtaIVACobrado.
            e.IDSubCtaIVACobrado = func->IDSubCuentaPorNomFijo(e.IDCtaIVACobrado, c.nombre);
            if (e.IDSubCtaIVACobrado <= 0)
                return falla(QStringLiteral("Falta la subcuenta de IVA cobrado: ") + c.nombre +
                             QStringLiteral(" % de la factura. "));
            if (!linea("Abono", e.IDSubCtaIVACobrado, v,
                       QStringLiteral("No se guardó el movimiento de abono al IVA cobrado. ")))
                return false;
        }
        return true;
    }

    // Held by reference: the state has to outlive this object, and accounts found here are written
    // back to it.
    EstadoDeposito &e;
    int numFactura_ = 0;
    int numMovimiento_ = 0;
};

// Gives 0 when the invoice does not exist.
int numeroFactura(int idFactura) {
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), idFactura);
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("numfactura")).asInteger();
}

// The application of the advance's free amount to the invoice of the row.
bool aplicaAnticipoFactura(EstadoDeposito &e, Currency &libre) {
    // Once the advance is used up, the remaining invoices count as done without writing anything.
    if (libre.isZero()) return true;
    // The row's amount is capped by what is left: 500.00 asked with 300.00 free applies 300.00 and
    // leaves libre at zero. libre belongs to the caller, so the reduction carries over to the next
    // invoice.
    e.ImporteCobrado = libre < e.ImporteCobrado ? libre : e.ImporteCobrado;
    libre = positivoAnticipo(libre - e.ImporteCobrado);
    const Currency nuevo = e.SaldoDocumento - e.ImporteCobrado;
    if (nuevo < Currency()) {
        e.falla(QStringLiteral("El importe a aplicar a la factura, supera al saldo de la factura. "));
        return false;
    }
    Tfunc::FacturaRegistro reg;
    reg.idFactura = e.IDFactura;
    // The invoice is paid only when its balance reaches exactly zero; a negative balance was
    // refused above.
    reg.estadoRegistro = nuevo > Currency() ? QStringLiteral("Pendiente de pago") : QStringLiteral("Pagado");
    reg.fechaRegistro = e.FechaFicha.startOfDay();
    reg.tipoRegistro = QStringLiteral("Abono");
    reg.formaPago = QStringLiteral("Anticipo");
    reg.cantidadPagada = e.ImporteCobrado;
    reg.saldoaPagar = reg.saldoNuevo = nuevo;
    reg.saldoAnterior = e.SaldoDocumento;
    reg.idAnticipo = e.IDAnticipo;
    // The payment record comes before the advance's detail because the detail stores its id.
    e.IDFacturaRegistro = func->AltaFacturaRegistro(reg);
    if (e.IDFacturaRegistro <= 0) {
        e.falla(QStringLiteral("No se pudo insertar el abono a la factura. "));
        return false;
    }
    // The application names the voucher that made it, by which the voucher's
    // deletion undoes it.
    const int detalle =
        func->AltaAnticipoDetalle(e.IDAnticipo, e.IDFactura, e.IDFacturaRegistro, 0, 0, 0, 0, QStringLiteral("Factura"),
                                  e.IDFicha, e.ImporteCobrado, dbmAdministrativo->NomUsuario);
    if (detalle <= 0) {
        e.falla(QStringLiteral("No se pudo guardar el detalle del abono al anticipo. "));
        return false;
    }
    ContabilidadAplicacion conta(e, numeroFactura(e.IDFactura));
    if (conta.guarda()) return true;
    // The detail just added is taken back when its ledger lines fail. An error from that deletion
    // is appended, so the sentence that explains the first failure is kept.
    if (func->EliminarAnticipoDetalle(detalle) <= 0) e.MensajeErrores += func->MensajeError;
    return false;
}

}  // namespace

// Adds up from zero on each call, so it can be repeated after any change to the rows. The total is
// set before CalculaSaldoFicha runs on the same state.
void totalesAnticipos(EstadoDeposito &e, const std::vector<FilaAnticipo> &filas) {
    e.TotalAnticipos = Currency();
    for (const FilaAnticipo &f : filas) e.TotalAnticipos += f.importeAnticipo;
    CalculaSaldoFicha(e);
}

QStringList facturasPosterioresCliente(int idCliente, const QDate &fechaFicha) {
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT numfaccomp FROM vista_facturas_datos_principales WHERE idcliente = :c "
                               "AND idempresa = :e AND tipofactura = 'Cliente' AND fechafactura > :d "
                               "AND saldoapagar > 0 ORDER BY serie, numfactura"));
    // The limit is the last second of the voucher's day: for a voucher of the 10th, an invoice
    // stamped at 15:00 that day is left out and one of the 11th is listed.
    q.bind(QStringLiteral("c"), idCliente)
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("d"), QDateTime(fechaFicha, QTime(23, 59, 59)));
    QStringList r;
    for (q.open(); !q.eof(); q.next()) r << q.field(QStringLiteral("numfaccomp")).asString();
    return r;
}

// Nothing is saved here. An invoice that cannot be used leaves a notice and the rest go on, but a
// dollar invoice without a rate ends the call with faltaTipoCambio set, so that the caller can ask
// for it.
AvisosAnticipo aplicaAnticipo(EstadoDeposito &e, std::vector<FilaAnticipo> &filas, int idCliente,
                              const QString &nomCliente, int idCuentaCliente, Currency importe,
                              const QStringList &facturas) {
    AvisosAnticipo avisos;
    if (idCliente <= 0) {
        avisos.mensajes << QStringLiteral("Seleccione un cliente de la lista");
        return avisos;
    }
    // Removes the customer's earlier advance together with its invoice rows, so applying again
    // replaces them. This relies on invoice rows carrying idCliente too.
    std::erase_if(filas, [idCliente](const FilaAnticipo &f) { return f.idCliente == idCliente; });
    FilaAnticipo anticipo;
    anticipo.esAnticipo = true;
    anticipo.nomCliente = nomCliente;
    // Not checked here; a zero or negative amount is refused when GuardaCobranzaAnticipos reaches
    // the row.
    anticipo.importeAnticipo = importe;
    anticipo.idCliente = idCliente;
    anticipo.idCuentaCliente = idCuentaCliente;
    filas.push_back(anticipo);
    Currency libre = importe;
    e.SePagaEnPesos = e.cuentaEnPesos();
    for (const QString &numero : facturas) {
        const QString t = numero.trimmed();
        // A number already listed is passed over. After the erase above, that is a repeat within
        // facturas or a row of another customer.
        if (std::any_of(filas.begin(), filas.end(),
                        [&t](const FilaAnticipo &f) { return !f.esAnticipo && f.numFactura.trimmed() == t; }))
            continue;
        db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idfactura, numfaccomp, fechafactura, totalpagar, saldoapagar, iva, "
                                   "idmoneda, tipomoneda, tipocambio, rfccliente FROM "
                                   "vista_facturas_datos_principales WHERE numfaccomp = :n AND idcliente = :c AND "
                                   "idempresa = :e AND tipofactura = 'Cliente'"));
        q.bind(QStringLiteral("n"), t)
            .bind(QStringLiteral("c"), idCliente)
            .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        // Fetched whole: the RFC lookup below runs on this connection, which
        // on PostgreSQL would drop the rows not yet read.
        q.setFetchWhole(true);
        for (q.open(); !q.eof(); q.next()) {
            const int moneda = q.field(QStringLiteral("idmoneda")).asInteger();
            // An invoice without a currency id passes this test.
            if (moneda > 0 && moneda != e.IDMonedaBanco) {
                avisos.mensajes << QStringLiteral("No es válido el tipo de moneda para el pago de esta factura: ") + t;
                continue;
            }
            if (q.field(QStringLiteral("fechafactura")).asDate() < e.FechaFicha) {
                avisos.mensajes << QStringLiteral(
                                       "La fecha de la factura debe ser mayor a la del anticipo. Factura: ") +
                                       t;
                continue;
            }
            FilaAnticipo f;
            // enDolares and sePagaEnPesos can be empty, which means not determined; filling both
            // here is what lets the row through the checks made when saving.
            f.enDolares = e.EsEnDolares = esDolares(q.field(QStringLiteral("tipomoneda")).asString());
            f.sePagaEnPesos = e.SePagaEnPesos;
            if (*f.enDolares && e.TipoCambio <= Rate()) {
                avisos.mensajes << QStringLiteral("Debe capturar el tipo de cambio del día");
                avisos.faltaTipoCambio = true;
                return avisos;
            }
            // Each invoice takes the smaller of its balance and what is left: an advance of
            // 1,000.00 over balances of 600.00 and 700.00 gives 600.00 and 400.00. Later invoices
            // still get a row, with zero to apply.
            f.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
            f.aplicar = libre.isZero() ? Currency() : (libre < f.saldo ? libre : f.saldo);
            libre = positivoAnticipo(libre - f.aplicar);
            f.numFactura = q.field(QStringLiteral("numfaccomp")).asString();
            f.fecha = q.field(QStringLiteral("fechafactura")).asDate();
            f.importe = q.field(QStringLiteral("totalpagar")).asCurrency();
            f.idFactura = q.field(QStringLiteral("idfactura")).asInteger();
            f.idCliente = idCliente;
            f.iva = q.field(QStringLiteral("iva")).asCurrency();
            f.tipoCambio = q.field(QStringLiteral("tipocambio")).asRate();
            f.idRFC = e.IDRFCDocumento = func->BuscaRFC(q.field(QStringLiteral("rfccliente")).asString());
            f.idCuentaCliente = idCuentaCliente;
            filas.push_back(f);
        }
    }
    totalesAnticipos(e, filas);
    return avisos;
}

// The rows must be in the order aplicaAnticipo leaves them. IDAnticipo, IDMonedaCliente and libre
// are set by an advance row and used by the invoice rows after it, until the next advance replaces
// them.
void GuardaCobranzaAnticipos(EstadoDeposito &e, const std::vector<FilaAnticipo> &filas, ContabilidadCobro &conta) {
    tipoDelCatalogo(e, QStringLiteral("Anticipo de clientes"));
    if (e.IDFicha <= 0) return e.falla(QStringLiteral("No está seleccionada la ficha. "));
    Currency libre;
    int fila = 0;
    for (const FilaAnticipo &f : filas) {
        ++fila;
        const QString numFila = QString::number(fila);
        // Only the failing row's sentences reach the user.
        e.MensajeErrores.clear();
        e.IDCliente = f.idCliente;
        e.IDCuentaCliente = f.idCuentaCliente;
        e.IDCuentaFluctCliente = 0;
        e.IDSubCtaAnticipoCliente = func->BuscaOAltaCuentaAnticipo(QStringLiteral("Cliente"), e.IDCliente);
        const QString nombre = f.nomCliente.trimmed();
        if (e.IDSubCtaAnticipoCliente <= 0)
            return e.falla(QStringLiteral("No se pudo crear la cuenta de Anticipo del cliente seleccionado: ") +
                           nombre + QStringLiteral(". "));
        // When the failed step already left sentences of its own, only the row number is added;
        // otherwise the whole default sentence is used.
        const auto fallaFila = [&](const QString &porOmision) {
            e.falla(e.MensajeErrores.trimmed().isEmpty() ? porOmision
                                                         : QStringLiteral(" Fila: ") + numFila + QStringLiteral(". "));
        };
        if (f.esAnticipo) {
            // Whatever the previous advance left unapplied is dropped, so it cannot pay invoices
            // of this one.
            libre = Currency();
            if (f.importeAnticipo <= Currency())
                return e.falla(QStringLiteral("Debe colocar la cantidad del anticipo. Fila: ") + numFila +
                               QStringLiteral(". "));
            if (e.IDCliente <= 0)
                return e.falla(QStringLiteral("No está seleccionado el cliente correctamente. Fila: ") + numFila +
                               QStringLiteral(". "));
            e.IDMonedaCliente = func->IDMonedaCliente(e.IDCliente);
            if (!guardaAnticipoCliente(e, f, conta) || e.IDAnticipo <= 0)
                return fallaFila(QStringLiteral("Error al guardar el anticipo, fila: ") + numFila +
                                 QStringLiteral(". "));
            libre = f.importeAnticipo;
            continue;
        }
        // These are the invoices that aplicaAnticipo listed after the advance had run out.
        if (f.aplicar <= Currency()) continue;
        e.ImporteDocumento = f.importe;
        e.SaldoDocumento = f.saldo;
        e.ImporteCobrado = f.aplicar;
        e.IDFactura = f.idFactura;
        e.IVADocumento = f.iva;
        e.TipoCambioFactura = f.tipoCambio;
        // Taken from the row, because aplicaAnticipo left in the state the RFC of the last invoice
        // it looked up.
        e.IDRFCDocumento = f.idRFC;
        const QString fac = QStringLiteral("Fac: ") + f.numFactura.trimmed() + QStringLiteral(". ");
        if (e.IDAnticipo <= 0)
            return e.falla(QStringLiteral("No está guardado el anticipo para poderlo aplicar a la factura. ") + fac);
        if (e.IDFactura <= 0) return e.falla(QStringLiteral("No está seleccionado correctamente la factura. ") + fac);
        if (e.IDCliente <= 0) return e.falla(QStringLiteral("No está seleccionado el cliente correctamente. ") + fac);
        // Both optional values are tested before they are dereferenced below.
        if (!f.enDolares) return e.falla(QStringLiteral("No se especifica el tipo de moneda de la ") + fac);
        if (!f.sePagaEnPesos)
            return e.falla(QStringLiteral("No se especifica el tipo de moneda con el que se paga la ") + fac);
        e.EsEnDolares = *f.enDolares;
        e.SePagaEnPesos = *f.sePagaEnPesos;
        if (e.EsEnDolares && e.TipoCambio <= Rate())
            return e.falla(QStringLiteral("Debe especificarse el tipo de cambio del día del depósito. "));
        if (!aplicaAnticipoFactura(e, libre))
            return fallaFila(QStringLiteral("Error al guardar el anticipo, fila: ") + numFila + QStringLiteral(". "));
    }
}

}  // namespace qv::depositos
