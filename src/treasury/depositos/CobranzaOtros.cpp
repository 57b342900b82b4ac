/*
 * Writes to a deposit voucher the money that comes from sources such as transfers, partners'
 * contributions, workers' and other debtors' payments, loans, supplier refunds and sundry income.
 * The list functions read open documents and spread an amount over them, and the savers then turn
 * the result into database rows. A saver sets the catalogue type, checks its data, writes any
 * document row, then the voucher line, and last calls the journal. That order matters because the
 * line carries the ids of the document rows. EstadoDeposito is the shared state: it holds the
 * current row's ids, amounts and description, and since the savers return nothing, it is also
 * where a failure shows.
 */
#include "treasury/depositos/CobranzaOtros.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncPrestamos.h"
#include "platform/db/Query.h"
#include "platform/money/Reparto.h"
#include "treasury/depositos/ContabilidadCobro.h"
#include "treasury/depositos/CuentasDeposito.h"

using qv::Currency;
using qv::Rate;

namespace qv::depositos {
namespace {

// The first steps of every saver of these types: the catalogue's type, and
// no voucher ends the saver with the error flag (and the type's sentence).
bool iniciaOtroDeposito(EstadoDeposito &e, const char *tipo, const char *sinFicha = nullptr) {
    // The type is set before the voucher is checked, so the state already names it when the saver
    // ends here.
    tipoDelCatalogo(e, QString::fromUtf8(tipo));
    if (e.IDFicha > 0) return true;
    e.HayErrores = true;
    if (sinFicha) e.MensajeErrores += QString::fromUtf8(sinFicha);
    return false;
}

// Returns `ok` unchanged so that checks can be chained with ||. The chain stops at the first one
// that fails, and only that sentence is recorded.
bool exigeOtroDeposito(EstadoDeposito &e, bool ok, const QString &texto) {
    if (!ok) e.falla(texto);
    return ok;
}

// A name chosen in a list: empty for "[Seleccione]" or a blank entry.
QString nombreElegido(const QString &nombre) {
    const QString n = nombre.trimmed();
    return n == QLatin1String("[Seleccione]") ? QString() : n;
}

// Builds the movement's description. With "Ap. Socio: " and "Ap. Socio", the name " Juan " gives
// "Ap. Socio: Juan", while "[Seleccione]" or blanks give the short form without the colon.
QString descripcionOtro(const char *conNombre, const char *sinNombre, const QString &nombre) {
    const QString n = nombreElegido(nombre);
    return n.isEmpty() ? QString::fromUtf8(sinNombre) : QString::fromUtf8(conNombre) + n;
}

// The voucher line; a refusal appends `fallo` (after the library's text
// when `conMensaje`).
bool lineaOtroDeposito(EstadoDeposito &e, const Tfunc::FichaDetalle &det, const QString &fallo,
                       bool conMensaje = false) {
    // The returned id goes into the state before it is tested, so after a refusal IDFichaDetalle
    // holds 0 or less, not the id of an earlier line.
    e.IDFichaDetalle = func->AltaFichasDetalles(det);
    if (e.IDFichaDetalle > 0) return true;
    e.falla((conMensaje ? func->MensajeError : QString()) + fallo);
    return false;
}

// The simple types: checks done, one voucher line on one account, then
// the journal case.
void unaLinea(EstadoDeposito &e, ContabilidadCobro &conta, const DatosCobro &cobro, int cuenta, Currency importe,
              const QString &fallo) {
    // A refused line ends here, so no journal case is written for a collection that has no voucher
    // line.
    if (!lineaOtroDeposito(e, lineaFicha(e, cobro, cuenta, importe), fallo)) return;
    conta.GuardaContabilidadCobro();
}

// A type with one account and one amount: its voucher check, its account
// check (when it has a sentence), its description and its line.
struct OtroSimple {
    // With a null sinFicha a missing voucher still raises the error flag, but adds no sentence.
    const char *tipo, *sinFicha;
    // The account and the amount are copied when the struct is built, before the saver's first
    // steps run. A later change to the state does not reach them.
    int cuenta;
    const char *sinCuenta;
    QString descripcion;
    // A reference into the voucher state, not a copy, so the struct must not outlive the state it
    // was built from. The callers build it as a temporary inside the call.
    const DatosCobro &cobro;
    Currency importe;
    QString fallo;
};

// Runs the whole sequence for the types that need no document row. The description is set only
// after the checks pass, so a refused collection leaves the previous description in place.
void guardaOtroSimple(EstadoDeposito &e, ContabilidadCobro &conta, const OtroSimple &s) {
    if (!iniciaOtroDeposito(e, s.tipo, s.sinFicha) ||
        (s.sinCuenta && !exigeOtroDeposito(e, s.cuenta > 0, QString::fromUtf8(s.sinCuenta))))
        return;
    e.DescripcionMovimiento = s.descripcion;
    unaLinea(e, conta, s.cobro, s.cuenta, s.importe, s.fallo);
}

// The dollar account's exchange-fluctuation account, found or created.
bool fluctuacionDelBanco(EstadoDeposito &e) {
    // Only an id not yet known is looked up. The result stays in the state, so a later call on the
    // same voucher finds it there and creates nothing.
    if (e.IDCuentaFluctuacionBanco <= 0)
        e.IDCuentaFluctuacionBanco = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), e.IDCuentaBanco);
    return exigeOtroDeposito(e, e.IDCuentaFluctuacionBanco > 0,
                             QStringLiteral("No está seleccionada la cuenta de Fluctuacion de Bancos Dlls. "));
}

// Turns a negative amount into zero. The savers use it on exchange fluctuations, and the spread
// uses it on what is left to hand out.
Currency mayorQueCero(Currency v) {
    return v > Currency() ? v : Currency();
}

// A sundry-debtor document's payment row written by the voucher.
bool pagoDeudor(EstadoDeposito &e, Currency importe) {
    // Needs e.IDDeudorDiverso set for the current row. It must run before the voucher line is
    // built, because the line carries the id of the payment row written here.
    e.IDDeudorDiversoRegistro =
        func->AltaDeudoresDiversosRegistro(e.IDDeudorDiverso, e.FechaFicha.startOfDay(), QStringLiteral("Abono"),
                                           e.FormaPago, importe, 0, e.IDFicha, 0, 0);
    if (e.IDDeudorDiversoRegistro >= 1) return true;
    e.falla(func->MensajeError);
    return false;
}

// `conTipo` must match the query. The typed view names its id column iddocumento, while the
// debtors' view has iddeudordiverso and no type column.
FilaDeudor filaDeudorDe(const db::Query &q, bool conTipo) {
    FilaDeudor f;
    f.fecha = q.field(QStringLiteral("fecha")).asDate();
    f.importe = q.field(QStringLiteral("totalpagar")).asCurrency();
    f.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
    const QString numero = q.field(QStringLiteral("numdocumento")).asString();
    if (conTipo) {
        f.tipoDocumento = q.field(QStringLiteral("tipodocumento")).asString();
        f.idDocumento = q.field(QStringLiteral("iddocumento")).asInteger();
        // The type goes in front of the number because this list mixes kinds of document. For a
        // receipt, the saver later uses this text as the movement's description.
        f.numero = f.tipoDocumento + QStringLiteral(" ") + numero;
    } else {
        f.idDocumento = q.field(QStringLiteral("iddeudordiverso")).asInteger();
        f.numero = numero;
    }
    return f;
}

// The query text passed in must use the parameters :e, :s and :c, for company, branch and
// subaccount, since all three are bound here. An account with no open documents gives an empty
// list.
std::vector<FilaDeudor> leeDeudores(const QString &sql, int idSubCuenta, bool conTipo) {
    std::vector<FilaDeudor> filas;
    db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("c"), idSubCuenta);
    for (q.open(); !q.eof(); q.next()) filas.push_back(filaDeudorDe(q, conTipo));
    return filas;
}

}  // namespace

// Returns the sentence to show, or an empty text when there is nothing to complain about. A
// partner is recognised by account, not by name: adding the same account again also returns an
// empty text, and the first amount stays as it was.
QString agregaAportacion(std::vector<FilaAportacion> &filas, const QString &nombre, int idCuenta, Currency cantidad) {
    if (idCuenta <= 0) return QStringLiteral("Seleccione un socio");
    if (cantidad <= Currency()) return QStringLiteral("Capture una cantidad");
    for (const FilaAportacion &f : filas)
        if (f.idCuenta == idCuenta) return {};
    filas.push_back({nombre.trimmed(), cantidad, idCuenta});
    return {};
}

// Documents with a balance only, in number order. The rows carry no document type, and their
// idDocumento is a sundry-debtor id.
std::vector<FilaDeudor> deudoresTrabajador(int idSubCuenta) {
    return leeDeudores(QStringLiteral("SELECT iddeudordiverso, fecha, numdocumento, totalpagar, saldoapagar "
                                      "FROM vista_deudores_diversos WHERE idempresa = :e AND idsucursal = :s "
                                      "AND idcuentacontable = :c AND saldoapagar > 0 ORDER BY numdocumento"),
                       idSubCuenta, false);
}

// Mixes sundry-debtor documents and receipts, so idDocumento has a meaning only together with
// tipoDocumento. The order of this list is also the order in which reparteDeudores pays the rows.
std::vector<FilaDeudor> deudoresYRecibos(int idSubCuenta) {
    return leeDeudores(QStringLiteral("SELECT tipodocumento, iddocumento, fecha, numdocumento, totalpagar, "
                                      "saldoapagar FROM vista_deudores_div_rec WHERE idempresa = :e AND "
                                      "idsucursal = :s AND idcuentacontable = :c AND saldoapagar > 0 "
                                      "ORDER BY tipodocumento, numdocumento"),
                       idSubCuenta, true);
}

// Pays the rows in list order, each up to its balance. With 100 free and balances of 60, 70 and
// 20, the rows get 60, 40 and 0. Earlier amounts in `pagar` are overwritten, including those of
// rows that now get nothing.
void reparteDeudores(std::vector<FilaDeudor> &filas, Currency libre) {
    for (FilaDeudor &f : filas) {
        f.pagar = libre.isZero() ? Currency() : (libre >= f.saldo ? f.saldo : libre);
        libre = mayorQueCero(libre - f.pagar);
    }
}

// Adds the amounts to be paid, not the balances. An empty list gives zero.
Currency totalDeudores(const std::vector<FilaDeudor> &filas) {
    Currency t;
    for (const FilaDeudor &f : filas) t += f.pagar;
    return t;
}

// Finds the ledger account from the document type and the term. The term may be in any case, but
// the type must match exactly: "Bancario" with " corto plazo " looks up PRESTAMOS BANCARIOS CORTO
// PLAZO, while "bancario" gives 0. An unknown pair returns 0 without asking the catalogue.
int cuentaPrestamoBancario(const QString &tipoDocumento, const QString &tipoPlazo) {
    const QString d = tipoDocumento.trimmed(), p = tipoPlazo.trimmed().toUpper();
    const bool corto = p == QLatin1String("CORTO PLAZO"), largo = p == QLatin1String("LARGO PLAZO");
    const char *mayor = nullptr;
    if (d == QLatin1String("Bancario"))
        mayor = corto ? "PRESTAMOS BANCARIOS CORTO PLAZO" : largo ? "PRESTAMOS BANCARIOS LARGO PLAZO" : nullptr;
    else if (d == QStringLiteral("Pagaré"))
        mayor = corto ? "DOCUMENTOS POR PAGAR" : largo ? "DOCUMENTOS POR PAGAR LARGO PLAZO" : nullptr;
    return mayor ? func->IDCuentaPorNomFijo(QString::fromLatin1(mayor)) : 0;
}

// The sentence for when cuentaPrestamoBancario finds nothing. A type other than "Pagaré" gets the
// bank-loan wording, and the term is shown as it was typed.
QString sinCuentaPrestamoBancario(const QString &tipoDocumento, const QString &tipoPlazo) {
    return tipoDocumento.trimmed() == QStringLiteral("Pagaré")
               ? QStringLiteral("No se encuentra en el catálogo la cuenta de Documento por pagar ") + tipoPlazo
               : QStringLiteral("No se encuentra en el catálogo la cuenta de Préstamos Bancarios ") + tipoPlazo;
}

std::vector<PrestamoAbierto> prestamosAbiertos(int idSubCuenta) {
    std::vector<PrestamoAbierto> r;
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT idprestamo, numprestamo, fecha, importeprestamo, fechavencimiento, saldoapagar "
                               "FROM vista_prestamos_datos_principales WHERE idcuentacontable = :c AND activo = 1 "
                               "AND saldoapagar > 0 ORDER BY numprestamo"));
    q.bind(QStringLiteral("c"), idSubCuenta);
    // The braces fill PrestamoAbierto by position, with the due date before the amount, whereas
    // the SELECT names the amount first. Reordering the struct's fields means reordering this list
    // too.
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(QStringLiteral("idprestamo")).asInteger(),
                     q.field(QStringLiteral("numprestamo")).asInteger(), q.field(QStringLiteral("fecha")).asDate(),
                     q.field(QStringLiteral("fechavencimiento")).asDate(),
                     q.field(QStringLiteral("importeprestamo")).asCurrency(),
                     q.field(QStringLiteral("saldoapagar")).asCurrency()});
    return r;
}

// GuardaCobranzaPrestamoExterno compares the captured pesos with this same conversion, so a value
// taken from here passes its check while the rate stays the same.
Currency pesosPrestamoExterno(Currency dolares, Rate tipoCambio) {
    return enPesos(dolares, tipoCambio);
}

// Unlike the types saved through guardaOtroSimple, a transfer also requires an amount above zero.
// The checks run in the order voucher, account, amount, and only the first one that fails is
// reported.
void GuardaCobranzaTraspaso(EstadoDeposito &e, const QString &cuenta, ContabilidadCobro &conta) {
    if (!iniciaOtroDeposito(e, "Traspaso Cta.") ||
        !exigeOtroDeposito(e, e.IDCuentaTraspaso > 0,
                           QStringLiteral("No está seleccionada la cuenta de banco para el traspaso. ")) ||
        !exigeOtroDeposito(e, e.TotalTraspaso > Currency(),
                           QStringLiteral("Debe estar capturada la cantidad para el traspaso a la Cta. de Cheques. ")))
        return;
    e.DescripcionMovimiento = QStringLiteral("Traspaso de ") + nombreElegido(cuenta);
    unaLinea(e, conta, e.CobroTraspaso, e.IDCuentaTraspaso, e.TotalTraspaso,
             QStringLiteral("Hubo errores al guardar el detalle del traspaso a la cta. de Cheques. "));
}

// Writes one voucher line and one journal case per partner with an amount. For an account not in
// pesos, the day's rate and the fluctuation account are settled before the loop, so lacking either
// one stops the saver before any line is written.
void GuardaCobranzaAportacion(EstadoDeposito &e, const std::vector<FilaAportacion> &filas, ContabilidadCobro &conta) {
    if (!iniciaOtroDeposito(e, "Aportación de un socio")) return;
    const bool pesos = e.cuentaEnPesos();
    if (!pesos) {
        if (!exigeOtroDeposito(e, e.TipoCambio > Rate(), QStringLiteral("Debe capturar el tipo de cambio del día. ")))
            return;
        if (!fluctuacionDelBanco(e)) return;
    }
    for (const FilaAportacion &f : filas) {
        // Both amounts are set before the row can be skipped, so a fluctuation left by the
        // previous partner does not carry over to this one.
        e.ImporteAportacion = f.cantidad;
        e.FluctuacionDolares = Currency();
        if (f.cantidad <= Currency()) continue;
        e.DescripcionMovimiento = descripcionOtro("Ap. Socio: ", "Ap. Socio", f.nombre);
        e.IDSubCtaAportacion = f.idCuenta;
        // The voucher line takes the amount in the account's own currency. The pesos worked out
        // below serve the journal, not this line.
        if (!lineaOtroDeposito(e, lineaFicha(e, e.CobroAportacion, f.idCuenta, f.cantidad),
                               QStringLiteral(" Hubo errores al guardar la Ap. Socio: ") + f.nombre.trimmed()))
            return;
        if (!pesos) {
            // The bank holds dollars; the partner is credited their pesos.
            e.FluctuacionDolares = mayorQueCero(fluctuacionCambiaria(enPesos(f.cantidad, e.TipoCambio), f.cantidad));
            e.ImporteAportacion = f.cantidad + e.FluctuacionDolares;
        }
        // The call takes no row, so the partner's account, amounts and description must already be
        // in the state at this point.
        conta.GuardaContabilidadCobro();
    }
}

// Both check sentences are null: a missing voucher raises the flag without a text, and the
// subaccount goes to the line as it came.
void GuardaCobranzaInfonavit(EstadoDeposito &e, const QString &trabajador, ContabilidadCobro &conta) {
    guardaOtroSimple(e, conta,
                     {"Pagos de trabajadores(infonavit)", nullptr, e.IDSubCtaInfonavit, nullptr,
                      descripcionOtro("Pago Trab.: ", "Pago Trab.", trabajador), e.CobroInfonavit, e.TotalInfonavit,
                      QStringLiteral("Hubo errores al guardar el pago del trabajador: ") + nombreElegido(trabajador) +
                          QStringLiteral(". ")});
}

// For each paid row it writes the debtor's payment, then the voucher line that names it, then the
// journal case. It stops at the first failure and does not itself undo the rows already written.
void GuardaCobranzaPrestamosTrab(EstadoDeposito &e, const QString &trabajador, const std::vector<FilaDeudor> &filas,
                                 ContabilidadCobro &conta) {
    if (!iniciaOtroDeposito(e, "Pagos de trabajadores(préstamos)") ||
        !exigeOtroDeposito(e, e.IDSubCtaPrestamosTrab > 0,
                           QStringLiteral("Falta la cuenta de Pagos de trabajadores(préstamos). ")))
        return;
    e.DescripcionMovimiento = descripcionOtro("Pago Trab.: ", "Pago Trab.", trabajador);
    for (const FilaDeudor &f : filas) {
        // Set before the skip, so after a row without payment the state shows zero rather than the
        // amount of an earlier row.
        e.ImporteCobrado = f.pagar;
        if (f.pagar <= Currency()) continue;
        e.IDDeudorDiverso = f.idDocumento;
        if (!exigeOtroDeposito(e, e.IDDeudorDiverso >= 1,
                               QStringLiteral("No se encontró el doc. del Pago a trabajadores seleccionado: ") +
                                   f.numero + QStringLiteral(". ")) ||
            !pagoDeudor(e, f.pagar))
            return;
        // The line is charged to the worker's subaccount, and the two ids added below tie it to
        // the document and to the payment row just written.
        Tfunc::FichaDetalle det = lineaFicha(e, e.CobroPrestamosTrab, e.IDSubCtaPrestamosTrab, f.pagar);
        det.idDeudorDiv = e.IDDeudorDiverso;
        det.idDeudorDivRegistro = e.IDDeudorDiversoRegistro;
        // With an empty sentence and conMensaje true, the error text for a refused line is the
        // library's own message alone.
        if (!lineaOtroDeposito(e, det, QString(), true)) return;
        conta.GuardaContabilidadCobro();
        // A journal failure shows only in the state, since the call's result is not used. Without
        // this test the next document would be paid after a failed one.
        if (e.HayErrores) return;
    }
}

// Follows the same steps as the workers' loans, but a row may be a receipt or a sundry-debtor
// document, each with its own register. Exactly one of the two is written per paid row before the
// shared voucher line.
void GuardaCobranzaPagosOtros(EstadoDeposito &e, const QString &nombre, const std::vector<FilaDeudor> &filas,
                              ContabilidadCobro &conta) {
    if (!iniciaOtroDeposito(e, "Pagos de otros") ||
        !exigeOtroDeposito(e, e.IDSubCtaPagosOtros > 0, QStringLiteral("Falta la cuenta de Pagos de otros. ")))
        return;
    const QString descripcion = descripcionOtro("Pago Otros: ", "Pago Otros", nombre);
    const bool pesos = e.TipoMonedaBanco.trimmed().toUpper() == QLatin1String("PESOS");
    for (const FilaDeudor &f : filas) {
        // Every row names only its own document: a receipt row never carries
        // the sundry-debtor document of an earlier row, nor the reverse.
        e.IDRecibo = e.IDReciboRegistro = e.IDDeudorDiverso = e.IDDeudorDiversoRegistro = 0;
        // Restored on each row because a receipt replaces it with its own number further down.
        // Otherwise a debtor row after a receipt would carry that receipt's text.
        e.DescripcionMovimiento = descripcion;
        e.ImporteCobrado = f.pagar;
        if (f.pagar <= Currency()) continue;
        // The documents are kept in pesos and the voucher line in the account's currency. A
        // payment of 1,000 pesos at a rate of 18 gives a line of 55.56, while the document's
        // register still receives 1,000.
        const Currency linea =
            pesos ? f.pagar : (e.TipoCambio > Rate() ? (f.pagar / e.TipoCambio).rounded(2) : Currency());
        if (!f.esRecibo()) {
            e.IDDeudorDiverso = f.idDocumento;
            if (!exigeOtroDeposito(e, e.IDDeudorDiverso >= 1,
                                   QStringLiteral("No se encontró el doc. del Pago a otros seleccionado: ") + f.numero +
                                       QStringLiteral(". ")) ||
                !pagoDeudor(e, f.pagar))
                return;
        } else {
            e.IDRecibo = f.idDocumento;
            if (!exigeOtroDeposito(
                    e, e.IDRecibo >= 1,
                    QStringLiteral("No se encontró el Recibo seleccionado: ") + f.numero + QStringLiteral(". ")))
                return;
            // The balance before this payment, taken from the list row and not read again from the
            // database.
            e.SaldoDocumento = f.saldo;
            Tfunc::ReciboRegistro reg = registroFicha(e, e.IDRecibo, f.saldo, f.pagar);
            // The status follows the balance left after the payment: 300 still owed gives
            // "Pendiente de pago", and zero gives "Pagado".
            reg.estadoRegistro =
                reg.saldoNuevo > Currency() ? QStringLiteral("Pendiente de pago") : QStringLiteral("Pagado");
            e.IDReciboRegistro = func->AltaReciboRegistro(reg);
            if (e.IDReciboRegistro < 1) {
                // Clears a negative result, so that the state never keeps a refused id as if it
                // were a register row.
                e.IDReciboRegistro = 0;
                e.falla(func->MensajeError +
                        QStringLiteral("Hubo errores en la actualización de estado de registro del recibo, ") +
                        f.numero + QStringLiteral(". "));
                return;
            }
            if (!f.numero.trimmed().isEmpty()) e.DescripcionMovimiento = f.numero.trimmed();
        }
        Tfunc::FichaDetalle det = lineaFicha(e, e.CobroPagosOtros, e.IDSubCtaPagosOtros, linea);
        // Both pairs of ids are copied without asking which kind of row this is. The reset at the
        // top of the loop keeps the unused pair at zero.
        det.idRecibo = e.IDRecibo;
        det.idReciboRegistro = e.IDReciboRegistro;
        det.idDeudorDiv = e.IDDeudorDiverso;
        det.idDeudorDivRegistro = e.IDDeudorDiversoRegistro;
        if (!lineaOtroDeposito(e, det, QString(), true)) return;
        conta.GuardaContabilidadCobro();
        if (e.HayErrores) return;
    }
}

// Creates the loan first and then its voucher line. A missing voucher or loan account raises the
// flag without adding a sentence, which is why the shared first step is not used here.
void GuardaCobranzaPrestamoBancario(EstadoDeposito &e, const PrestamoBancario &p, ContabilidadCobro &conta) {
    tipoDelCatalogo(e, QStringLiteral("Préstamos bancarios"));
    if (e.IDFicha <= 0 || e.IDSubCtaPrestamoBancario <= 0) {
        e.HayErrores = true;
        return;
    }
    e.InicialRenovado = p.inicialRenovado;
    // A renewal cancels an earlier loan, so that loan must be chosen and must still have capital
    // owing. An initial loan skips both checks.
    if (p.renovado()) {
        if (!exigeOtroDeposito(e, e.IDPrestamoAnterior > 0,
                               QStringLiteral("Debe estar seleccionado el préstamo anterior, que se cancelará. ")) ||
            !exigeOtroDeposito(
                e, e.SaldoCapitalAnterior > Currency(),
                QStringLiteral("Debe tener un saldo en el capital anterior del préstamo, para la renovación. ")))
            return;
    }
    // A new loan renews nothing, whatever was ticked before "Inicial".
    const int anterior = p.renovado() ? e.IDPrestamoAnterior : 0;
    TfuncPrestamos::Prestamo prestamo;
    // These fields do not pair by name: tipoPrestamo takes the document type, and tipoDocumento
    // takes the initial-or-renewed value.
    prestamo.tipoPrestamo = p.tipoDocumento;
    prestamo.tipoDocumento = p.inicialRenovado;
    prestamo.idCuentaContable = e.IDSubCtaPrestamoBancario;
    prestamo.numPrestamo = p.numOperacion;
    prestamo.fecha = p.fechaDoc.startOfDay();
    prestamo.tipoPlazo = p.tipoPlazo;
    prestamo.tipoInteres = p.tipoInteres;
    prestamo.porcentajeInteres = p.porcInteres;
    // The amount lent and the total to pay are both the voucher's amount. The interest rate is
    // stored with the loan but not added to what is owed.
    prestamo.importePrestamo = e.TotalPrestamoBancario;
    prestamo.totalPagar = e.TotalPrestamoBancario;
    prestamo.fechaVencimiento = p.fechaVenc.startOfDay();
    prestamo.idPrestamoAnt = anterior;
    prestamo.idFicha = e.IDFicha;
    prestamo.idCuentaPrestamo = e.IDSubCtaPrestamoBancario;
    // Must come before the voucher line, which carries the new loan's id. The loan in turn names
    // the voucher through idFicha.
    e.IDPrestamo = TfuncPrestamos().AltaPrestamo(prestamo);
    if (!exigeOtroDeposito(e, e.IDPrestamo > 0, func->MensajeError)) return;
    e.DescripcionMovimiento = p.numOperacion > 0 ? QStringLiteral("Prés. Ban: ") + QString::number(p.numOperacion)
                                                 : QStringLiteral("Prés. Ban.");
    Tfunc::FichaDetalle det =
        lineaFicha(e, e.CobroPrestamoBancario, e.IDSubCtaPrestamoBancario, e.TotalPrestamoBancario);
    det.idPrestamo = e.IDPrestamo;
    if (!lineaOtroDeposito(
            e, det,
            QStringLiteral("Hubo errores al guardar el detalle de préstamo bancario en la ficha de depósito. ")))
        return;
    conta.GuardaContabilidadCobro();
}

// Registers the lender as a sundry creditor and ties the voucher line to that document. In a
// dollar account the document and the line are in dollars, and the rest of the pesos value goes to
// fluctuation accounts. In a peso account the captured pesos are used as they are.
void GuardaCobranzaPrestamoExterno(EstadoDeposito &e, const QString &prestamista, const QString &numero,
                                   Currency dolares, ContabilidadCobro &conta) {
    if (!iniciaOtroDeposito(e, "Préstamos externos") ||
        !exigeOtroDeposito(e, e.IDSubCtaPrestamoExterno > 0,
                           QStringLiteral("No está seleccionada la subcuenta de Préstamos externos. ")))
        return;
    // toInt gives 0 for text that is not a whole number, so "A-12" is refused below just like an
    // empty number.
    e.NumPrestamoExterno = numero.trimmed().toInt();
    if (!exigeOtroDeposito(e, e.NumPrestamoExterno > 0,
                           QStringLiteral("Debe tener un número de documento para los préstamos externos. ")))
        return;
    // Cleared first, so a loan into a peso account does not keep dollars from an earlier save.
    e.TotalPrestamoExternoDlls = Currency();
    e.DescripcionMovimiento = descripcionOtro("Prés. Ext: ", "Prés. Ext.", prestamista);
    // An account without a currency id counts as pesos, and the catalogue is not asked.
    const bool enDolares = e.IDMonedaBanco > 0 && func->TipoMonedaPorID(e.IDMonedaBanco) != QLatin1String("Pesos");
    Currency fluctuacion, total = e.TotalPrestamoExterno;
    if (enDolares) {
        // From here on `total` is in dollars. TotalPrestamoExterno keeps the pesos and serves only
        // for the comparison that follows.
        e.TotalPrestamoExternoDlls = total = dolares;
        // Allows for rounding between the two captured amounts. For 1,000 dollars at 18.50 the
        // pesos should be 18,500: 18,510 still passes, while 18,511 is refused.
        if (!exigeOtroDeposito(
                e, (pesosPrestamoExterno(dolares, e.TipoCambio) - e.TotalPrestamoExterno).abs() <= Currency(10),
                QStringLiteral("El préstamo en moneda nacional no corresponde a los dólares ingresados. ")))
            return;
        if (!fluctuacionDelBanco(e)) return;
        // The lender's own fluctuation account, separate from the bank's. As with the bank's, it
        // is looked up or created only when its id is not yet known.
        if (e.IDCuentaFluctAcreedor <= 0)
            e.IDCuentaFluctAcreedor =
                func->BuscaOAltaCuentaFluctuacion(QStringLiteral("ACREEDORES DIVERSOS"), e.IDSubCtaPrestamoExterno);
        if (!exigeOtroDeposito(
                e, e.IDCuentaFluctAcreedor > 0,
                QStringLiteral("No está seleccionada la cuenta de Fluctuacion de Acreedores Diversos Fluct. ")))
            return;
        // 1,000 dollars at 18.50 make 18,500 pesos, so the fluctuation is 17,500. It is stored
        // with the creditor document and also charged to the bank's fluctuation account.
        fluctuacion = mayorQueCero(fluctuacionCambiaria(enPesos(dolares, e.TipoCambio), dolares));
    }
    // The creditor document first, so the bank's exchange line can name it;
    // the unit of work takes both back if anything after fails.
    e.IDAcreedorDiverso = func->AltaAcreedoresDiversos(
        dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, e.IDSubCtaPrestamoExterno, 0, e.NumPrestamoExterno,
        e.Ejercicio, e.Mes, e.FechaFicha.startOfDay(), total, dbmAdministrativo->NomUsuario, e.IDFicha, 0, QString(),
        e.IDMonedaBanco, enDolares ? e.TipoCambio : Rate(1), fluctuacion, enDolares ? e.IDCuentaFluctAcreedor : 0);
    if (!exigeOtroDeposito(e, e.IDAcreedorDiverso > 0, func->MensajeError)) return;
    // A loan in pesos leaves the fluctuation at zero and writes no exchange line. When the line is
    // due and refused, the saver ends before the voucher line.
    if (fluctuacion > Currency() &&
        !conta.linea(
            "Cargo", e.IDCuentaFluctuacionBanco, fluctuacion, QStringLiteral("Pres ext"), e.IDAcreedorDiverso, true,
            QStringLiteral("No se guardó el movimiento de la fluctuacion en Bancos para el préstamo externo. ")))
        return;
    Tfunc::FichaDetalle det = lineaFicha(e, e.CobroPrestamoExterno, e.IDSubCtaPrestamoExterno, total);
    det.idAcreedorDiv = e.IDAcreedorDiverso;
    if (!lineaOtroDeposito(e, det,
                           QStringLiteral("Hubo errores al guardar el detalle de préstamo en la ficha de depósito. ")))
        return;
    conta.GuardaContabilidadCobro();
}

// The caller supplies only the supplier. The subaccount is found or created under the
// sundry-debtors account, so it is a result of this saver and not a condition for calling it.
void GuardaCobranzaDevProveedor(EstadoDeposito &e, const QString &proveedor, ContabilidadCobro &conta) {
    if (!iniciaOtroDeposito(e, "Dev. del Prov. Pago Indebido") ||
        !exigeOtroDeposito(e, e.IDProveedorDev > 0, QStringLiteral("No está seleccionado el Proveedor. ")))
        return;
    e.IDSubCtaDevProveedor = func->BuscaOAltaSubCtaProveedor(e.IDProveedorDev, e.IDCtaDeudoresVarios);
    if (!exigeOtroDeposito(e, e.IDSubCtaDevProveedor > 0,
                           QStringLiteral("No está seleccionada la subcuenta de Devolución del Proveedor. ")))
        return;
    const QString n = nombreElegido(proveedor);
    // The supplier's name is put in capitals here, so descripcionOtro, which keeps the name as
    // typed, does not fit.
    e.DescripcionMovimiento = n.isEmpty() ? QStringLiteral("Dev. Prov.") : QStringLiteral("Dev. Prov.: ") + n.toUpper();
    unaLinea(e, conta, e.CobroDevProveedor, e.IDSubCtaDevProveedor, e.TotalDevProveedor,
             QStringLiteral("Hubo errores al guardar el detalle de Devolución del proveedor. "));
}

// Needs the supplier, the deposit and the subaccount. It writes the voucher line, then the
// deposit's own movement, then the journal, and a refusal at either of the first two steps leaves
// the later ones undone.
void GuardaCobranzaDevDepGarantia(EstadoDeposito &e, const QString &deposito, ContabilidadCobro &conta) {
    if (!iniciaOtroDeposito(e, "Dev. Depósitos en Garantía") ||
        !exigeOtroDeposito(e, e.IDProveedorDepGarantia > 0, QStringLiteral("No está seleccionado el Proveedor. ")) ||
        !exigeOtroDeposito(e, e.IDAnticipoDepGarantia > 0, QStringLiteral("No está seleccionado el Anticipo. ")) ||
        !exigeOtroDeposito(
            e, e.IDSubCtaDevDepGarantia > 0,
            QStringLiteral("No está seleccionada la subcuenta de Devolución del Depósito en Garantía. ")))
        return;
    e.DescripcionMovimiento = descripcionOtro("Dev. Dep Gar.: ", "Dev. Dep Gar.", deposito);
    Tfunc::FichaDetalle det = lineaFicha(e, e.CobroDevDepGarantia, e.IDSubCtaDevDepGarantia, e.TotalDevDepGarantia);
    // Ties the line to the same deposit whose balance is lowered below.
    det.idAnticipo = e.IDAnticipoDepGarantia;
    if (!lineaOtroDeposito(e, det, QStringLiteral("Hubo errores al guardar el detalle de Devolución del proveedor. ")))
        return;
    // The deposit's balance goes down by what the supplier returned.
    if (func->AltaAnticipoDetalle(e.IDAnticipoDepGarantia, 0, 0, 0, 0, 0, 0, QStringLiteral("Ficha"), e.IDFicha,
                                  e.TotalDevDepGarantia, dbmAdministrativo->NomUsuario) <= 0)
        return e.falla(QStringLiteral("Hubo errores al guardar el detalle de la Dev. del depósito en garantía. "));
    // Reached only when both the voucher line and the deposit's movement were accepted.
    conta.GuardaContabilidadCobro();
}

// Both sentences are given, so a missing voucher and a missing subaccount are each reported with a
// text.
void GuardaCobranzaOtrosIngresos(EstadoDeposito &e, ContabilidadCobro &conta) {
    guardaOtroSimple(
        e, conta,
        {"Otros ingresos", "No está seleccionada la ficha. ", e.IDSubCtaOtrosIngresos,
         "No está seleccionada la subcuenta de Otros Ingresos. ", QStringLiteral("Otros Ing."), e.CobroOtrosIngresos,
         e.TotalOtrosIngresos, QStringLiteral("Hubo errores al guardar el detalle de Otros ingresos. ")});
}

// The payment data come from e.CobroActual rather than from a member of this type's own, so it
// must already hold this collection's data when the saver is called.
void GuardaCobranzaGastosND(EstadoDeposito &e, ContabilidadCobro &conta) {
    guardaOtroSimple(e, conta,
                     {"Gastos No Deducibles", "No está seleccionada la ficha. ", e.IDSubCtaGastosND,
                      "No está seleccionada la subcuenta de Gastos No Deducibles. ",
                      QStringLiteral("Gastos No Deducibles"), e.CobroActual, e.TotalGastosND,
                      QStringLiteral("Hubo errores al guardar el detalle de Gastos No Deducibles. ")});
}

}  // namespace qv::depositos
