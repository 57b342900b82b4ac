/*
 * Lists customer remissions that still owe, by day or by number, spreads a deposit voucher over
 * them and saves the collected ones. Both searches share one query and so apply the same filters
 * and order. The saver copies each row into the shared EstadoDeposito before it calls
 * ContabilidadCobro, which takes the document's amounts, accounts and ids from that state and not
 * from the row. Its order is register row, voucher line, ledger lines, because the voucher line
 * carries the id of the register row.
 */
#include "treasury/depositos/CobranzaRemisiones.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "treasury/depositos/CobranzaFacturas.h"
#include "treasury/depositos/ContabilidadCobro.h"
#include "treasury/depositos/CuentasDeposito.h"

using qv::Currency;

namespace qv::depositos {

namespace {

// The current company's customer remissions with a balance that the
// condition picks, in listing order: credit ones first, then by date and number.
std::vector<FilaRemision> leeRemisiones(const QString &condicion,
                                        std::initializer_list<std::pair<const char *, QVariant>> valores) {
    // The condition is joined to the SQL as text, so callers pass fixed fragments and hand their
    // values over separately to be bound by name.
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT idremision, idcliente, numcliente, nomcliente, numremision, totalpagar, "
                               "saldoapagar, iva, fecharemision, tipopago FROM vista_remisiones_datos_principales "
                               "WHERE idempresa = :e AND tiporemision = 'Cliente' AND estadoremision <> 'Cancelado' "
                               "AND saldoapagar > 0 AND ") +
                    condicion + QStringLiteral(" ORDER BY tipopago DESC, fecharemision, numremision"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (const auto &[nombre, valor] : valores) q.bind(QString::fromLatin1(nombre), valor);
    std::vector<FilaRemision> filas;
    for (q.open(); !q.eof(); q.next()) {
        FilaRemision f;
        f.idRemision = q.field(QStringLiteral("idremision")).asInteger();
        f.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
        f.cliente = q.field(QStringLiteral("numcliente")).asString() + QStringLiteral("  ") +
                    q.field(QStringLiteral("nomcliente")).asString();
        f.numRemision = q.field(QStringLiteral("numremision")).asInteger();
        f.importe = q.field(QStringLiteral("totalpagar")).asCurrency();
        f.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
        f.iva = q.field(QStringLiteral("iva")).asCurrency();
        f.fecha = q.field(QStringLiteral("fecharemision")).asDate();
        f.tipoPago = q.field(QStringLiteral("tipopago")).asString();
        // Whatever is not a credit remission starts as cash with collection number 0; a credit one
        // keeps both fields blank for the user to fill in.
        if (f.tipoPago.trimmed().toUpper() != QStringLiteral("CRÉDITO")) {
            f.formaPago = QStringLiteral("Efectivo");
            f.numCobro = QStringLiteral("0");
        }
        filas.push_back(f);
    }
    q.close();
    // The IVA account of each row is looked up in a second pass, once the listing query has been
    // closed.
    for (FilaRemision &f : filas)
        f.nomCtaIVA = cuentaIVADocumento(QStringLiteral("Rem"), f.idRemision, QStringLiteral("IVA POR COBRAR"));
    return filas;
}

}  // namespace

std::vector<FilaRemision> remisionesDelDia(const QDate &dia) {
    // The range takes in the start of the day and leaves out the start of the next, so a remission
    // stamped at 23:59 is still listed.
    return leeRemisiones(QStringLiteral("fecharemision >= :d AND fecharemision < :s"),
                         {{"d", dia.startOfDay()}, {"s", dia.addDays(1).startOfDay()}});
}

QString agregaRemision(std::vector<FilaRemision> &filas, const QString &numero) {
    const QString t = numero.trimmed();
    if (t.isEmpty()) return QStringLiteral("Capture el número de la Remisión");
    bool ok = false;
    const int n = t.toInt(&ok);
    // Zero and negative numbers are refused here too, with the same message as text that is not a
    // number.
    if (!ok || n <= 0) return QStringLiteral("'%1' no es un valor entero válido").arg(t);
    // A number already listed counts as success and changes nothing, so an amount already typed in
    // that row is kept.
    for (const FilaRemision &f : filas)
        if (f.numRemision == n) return {};
    std::vector<FilaRemision> halladas = leeRemisiones(QStringLiteral("numremision = :n"), {{"n", n}});
    // The shared filters also drop cancelled remissions and those of another company, so these get
    // this message as well.
    if (halladas.empty()) return QStringLiteral("No se encontró la Remisión o ya está pagada: ") + t;
    // Every match is added, since the query does not limit a number to one row.
    filas.insert(filas.end(), halladas.begin(), halladas.end());
    return {};
}

void totalesRemisiones(EstadoDeposito &e, const std::vector<FilaRemision> &filas) {
    e.TotalRemisiones = Currency();
    for (const FilaRemision &f : filas) e.TotalRemisiones += f.cobrado;
    CalculaSaldoFicha(e);
}

void reparteRemisiones(EstadoDeposito &e, std::vector<FilaRemision> &filas) {
    CalculaSaldoFicha(e);
    // Adds back what the remissions already take, so a second spread starts from the whole amount
    // available to them.
    Currency s = e.SaldoFicha + e.TotalRemisiones;
    for (FilaRemision &f : filas) {
        // With 500 free and balances of 300 and 400, the rows get 300 and 200. Once nothing is
        // left the rest are set to 0, which also clears amounts from an earlier spread.
        f.cobrado = s >= f.saldo ? f.saldo : (s > Currency() ? s : Currency());
        s = s - f.cobrado;
    }
    totalesRemisiones(e, filas);
}

int idBancoPorNombre(const QString &nombre) {
    // A blank name gives 0 without a query.
    if (nombre.trimmed().isEmpty()) return 0;
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT idbanco FROM vista_bancos WHERE nombanco = :n ORDER BY idbanco"));
    q.bind(QStringLiteral("n"), nombre.trimmed());
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("idbanco")).asInteger();
}

void GuardaCobranzaRemisiones(EstadoDeposito &e, const std::vector<FilaRemision> &filas, ContabilidadCobro &conta) {
    tipoDelCatalogo(e, QStringLiteral("Remisiones"));
    // Without a saved voucher there is no id for the lines to refer to, so nothing is written.
    if (e.IDFicha <= 0) {
        e.HayErrores = true;
        return;
    }
    bool rechazada = false;
    for (const FilaRemision &f : filas) {
        if (f.cobrado <= Currency()) continue;
        const QString rem = QString::number(f.numRemision);
        // These fields are the input of the ledger step at the end of the loop. All must be set
        // for each row, or the posting would use the previous remission's IVA, amounts or
        // customer.
        e.ImporteCobrado = f.cobrado;
        e.IDRemision = f.idRemision;
        e.IDCliente = f.idCliente;
        e.IVADocumento = f.iva;
        e.NomCtaIVADocumento = f.nomCtaIVA;
        e.ImporteDocumento = f.importe;
        e.SaldoDocumento = f.saldo;
        e.IDCuentaCliente = cuentasCliente(e.IDCliente).cuenta;
        // A customer without an account stops the whole save, and this is tested before anything
        // is written for the row.
        if (e.IDCuentaCliente <= 0) return e.falla(QStringLiteral("No se encontró una cuenta asignada al cliente. "));
        const Currency nuevo = f.saldo - f.cobrado;
        if (nuevo < Currency()) continue;
        const int registro = func->AltaRemisionRegistro(registroFicha(e, e.IDRemision, f.saldo, f.cobrado));
        if (registro <= 0) {
            // A refused remission does not stop the others; each says its number.
            e.MensajeErrores +=
                func->MensajeError +
                QStringLiteral("Hubo errores la actualización del estado de registro de las remisiones,") +
                QStringLiteral(" No. Remisión = ") + rem + QStringLiteral(". ");
            // Kept in a local flag because HayErrores is tested after each posting below; raising
            // it here would make the next good remission look like a ledger failure and end the
            // loop.
            rechazada = true;
            continue;
        }
        // The row's own payment data: a cash remission carries no number nor
        // bank; a credit one its typed number (0 when not a whole number), the
        // SAT id of the bank chosen in the row and the voucher's origin account.
        e.CobroRemisiones.formaPago = f.formaPago;
        e.CobroRemisiones.numCobro = f.esContado() ? 0 : f.numCobro.trimmed().toInt();
        e.CobroRemisiones.idBancoSAT = f.esContado() ? 0 : idBancoPorNombre(f.banco);
        e.CobroRemisiones.numCtaOrig = f.esContado() ? QString() : e.CobroActual.numCtaOrig;
        e.DescripcionMovimiento = QStringLiteral("Rem ") + rem;
        Tfunc::FichaDetalle det = lineaFicha(e, e.CobroRemisiones, e.IDCuentaCliente, f.cobrado);
        det.idRemision = e.IDRemision;
        det.idRemisionRegistro = registro;
        // The detail id is also left in the shared state, where it stays after the row is done.
        e.IDFichaDetalle = func->AltaFichasDetalles(det);
        if (e.IDFichaDetalle <= 0)
            return e.falla(QStringLiteral("Hubo errores en el registro del detalle de la ficha de depósito,") +
                           QStringLiteral(" No. Remision = ") + rem + QStringLiteral(". "));
        conta.GuardaContabilidadCobro();
        // The posting returns nothing, so its result is read from the error flag, and this
        // sentence is added to the one it left.
        if (e.HayErrores)
            return e.falla(QStringLiteral("Hubo un error al guardar la contabilidad de las remisiones. "));
    }
    // Now that no posting is left to confuse, the refused rows mark the save as failed.
    if (rechazada) e.HayErrores = true;
}

}  // namespace qv::depositos
