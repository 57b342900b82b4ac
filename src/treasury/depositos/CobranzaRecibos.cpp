/*
 * Collects customer receipts on a deposit voucher: a receipt is found by number and joins the
 * rows, the voucher's free amount is spread over them, and the rows that received an amount are
 * saved. The rows and the list of forgiven remainders belong to the caller and are handed from
 * step to step, while the running totals live in EstadoDeposito. The spread has to run before the
 * tolerance check, because the check compares the rows, as the user left them, with the entries
 * the spread appended.
 */
#include "treasury/depositos/CobranzaRecibos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "treasury/depositos/CuentasDeposito.h"

#include <algorithm>

using qv::Currency;

namespace qv::depositos {

void totalesRecibos(EstadoDeposito &e, const std::vector<FilaRecibo> &filas) {
    e.TotalRecibos = Currency();
    for (const FilaRecibo &f : filas) e.TotalRecibos += f.cobrado;
    // Runs after the new total is in place, so the voucher balance is worked out from the rows as
    // they are now.
    CalculaSaldoFicha(e);
}

QString agregaRecibo(std::vector<FilaRecibo> &filas, const QString &numero) {
    const QString t = numero.trimmed();
    if (t.isEmpty()) return QStringLiteral("Capture el número del Recibo");
    bool ok = false;
    const int n = t.toInt(&ok);
    // Text that is not a number and a number too large for an int both end here.
    if (!ok) return QStringLiteral("'%1' no es un valor entero válido").arg(t);
    for (const FilaRecibo &f : filas)
        if (f.numRecibo == n) return {};
    // Only the current company's receipts.
    db::Query q(dbmAdministrativo->cnnAdministrativo,
                QStringLiteral("SELECT idrecibo, idcliente, nomcliente, numrecibo, fecharecibo, totalpagar, "
                               "saldoapagar, estadorecibo, estadoregistro FROM vista_recibos_datos_principales "
                               "WHERE numrecibo = :n AND tiporecibo = 'Cliente' AND idempresa = :e "
                               "ORDER BY idrecibo"));
    q.bind(QStringLiteral("n"), n).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    // The checks run from absent to cancelled to paid, so a cancelled receipt with no balance is
    // reported as cancelled.
    if (q.eof()) return QStringLiteral("No se encontró el recibo");
    if (q.field(QStringLiteral("estadorecibo")).asString().trimmed().toUpper() == QStringLiteral("CANCELADO"))
        return QStringLiteral("El recibo está Cancelado");
    const QString estado = q.field(QStringLiteral("estadoregistro")).asString().trimmed().toUpper();
    // A balance of zero or less counts as paid whatever the status text says, so a listed row has
    // something left to collect.
    if (estado == QStringLiteral("PAGADO") || estado == QStringLiteral("PAGADA") ||
        q.field(QStringLiteral("saldoapagar")).asCurrency() <= Currency())
        return QStringLiteral("El recibo ya está Pagado");
    FilaRecibo f;
    f.idRecibo = q.field(QStringLiteral("idrecibo")).asInteger();
    f.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
    f.cliente = q.field(QStringLiteral("nomcliente")).asString();
    f.numRecibo = n;
    f.fecha = q.field(QStringLiteral("fecharecibo")).asDate();
    f.importe = q.field(QStringLiteral("totalpagar")).asCurrency();
    f.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
    // The row joins with nothing collected; an amount appears only with the next spread or an
    // edit.
    filas.push_back(f);
    return {};
}

void reparteRecibos(EstadoDeposito &e, std::vector<FilaRecibo> &filas, std::vector<ToleranciaRecibo> &tolerancias,
                    Currency tolerancia) {
    CalculaSaldoFicha(e);
    // What the receipts already take is added back to the voucher balance, so a repeated spread
    // shares out the same money again instead of only the leftover.
    Currency s = e.SaldoFicha + e.TotalRecibos;
    for (FilaRecibo &f : filas) {
        // With 150 free and balances of 100 and 80, the first row takes 100, the second the
        // remaining 50, and later rows 0.
        f.cobrado = s >= f.saldo ? f.saldo : (s > Currency() ? s : Currency());
        s = s - f.cobrado;
    }
    for (FilaRecibo &f : filas) {
        Currency resto = f.saldo - f.cobrado;
        // Only a remainder within the tolerance is forgiven; a larger one is left owing in full,
        // not reduced by the tolerance. A row without a customer has no allowance to draw on.
        if (resto <= Currency() || resto > tolerancia || f.idCliente <= 0) continue;
        Currency usado;
        for (const ToleranciaRecibo &t : tolerancias)
            if (t.idCliente == f.idCliente) usado += t.cantidad;
        // The allowance is shared by the customer's receipts. With a tolerance of 1.00 and 0.50
        // already forgiven, a remainder of 0.80 gets only the 0.50 left.
        if (resto + usado > tolerancia) resto = tolerancia - usado > Currency() ? tolerancia - usado : Currency();
        if (resto <= Currency()) continue;
        // The entry must be stored before the remainder is added to the row: its total is what the
        // voucher itself pays, and the later check measures edits against that figure.
        tolerancias.push_back({f.idCliente, resto, f.idRecibo, f.cobrado});
        f.cobrado += resto;
    }
    totalesRecibos(e, filas);
}

bool validaToleranciaClientes(const EstadoDeposito &e, const std::vector<FilaRecibo> &filas,
                              std::vector<ToleranciaRecibo> &tolerancias, Currency tolerancia) {
    if (e.TotalRecibos <= Currency()) return true;
    for (const FilaRecibo &f : filas) {
        if (f.idRecibo <= 0 || f.idCliente <= 0) continue;
        auto t = std::find_if(tolerancias.begin(), tolerancias.end(), [&](const ToleranciaRecibo &x) {
            return x.idCliente == f.idCliente && x.idRecibo == f.idRecibo;
        });
        // A row still at the spread's amount plus its forgiven part was not edited, so its entry
        // stands.
        if (t == tolerancias.end() || f.cobrado == t->total + t->cantidad) continue;
        // If the spread applied 100.00 and the user typed 100.30, the forgiven part becomes 0.30;
        // typing 99.00 makes it 0.
        const Currency aumento = f.cobrado > t->total ? f.cobrado - t->total : Currency();
        Currency delCliente;
        for (const ToleranciaRecibo &x : tolerancias)
            if (x.idCliente == f.idCliente) delCliente += x.cantidad;
        // The row's own old entry is left out, since the new increase replaces it.
        const Currency otros = delCliente > t->cantidad ? delCliente - t->cantidad : Currency();
        if (aumento + otros > tolerancia) return false;
        // Stored at once, so the customer's following rows are checked against the new amount.
        // When a later row fails, the entries already changed stay changed.
        t->cantidad = aumento;
    }
    return true;
}

void GuardaCobranzaRecibos(EstadoDeposito &e, const std::vector<FilaRecibo> &filas, ContabilidadCobro &) {
    tipoDelCatalogo(e, QStringLiteral("Recibos"));
    bool rechazado = false;
    for (const FilaRecibo &f : filas) {
        if (f.cobrado <= Currency()) continue;
        const QString rec = QString::number(f.numRecibo);
        const Currency nuevo = f.saldo - f.cobrado;
        if (nuevo < Currency()) continue;
        // The register row goes first because the voucher line below carries its id.
        const int registro = func->AltaReciboRegistro(registroFicha(e, f.idRecibo, f.saldo, f.cobrado));
        if (registro <= 0) {
            // A refused receipt does not stop the others; each says its number.
            e.MensajeErrores += func->MensajeError +
                                QStringLiteral("Hubo errores en la actualización de estado de registro del recibo, ") +
                                QStringLiteral(" No. Recibo = ") + rec + QStringLiteral(". ");
            rechazado = true;
            continue;
        }
        e.DescripcionMovimiento = QStringLiteral("Rec ") + rec;
        Tfunc::FichaDetalle det = lineaFicha(e, e.CobroRecibos, 0, f.cobrado);
        det.idRecibo = f.idRecibo;
        det.idReciboRegistro = registro;
        e.IDFichaDetalle = func->AltaFichasDetalles(det);
        // Unlike a refused register row, a failed voucher line or posting ends the loop at once.
        if (e.IDFichaDetalle <= 0)
            return e.falla(QStringLiteral("Hubo errores en el registro del detalle de la ficha de depósito,") +
                           QStringLiteral(" No. Recibo = ") + rec + QStringLiteral(". "));
        if (func->AltaRecibosConta(f.idRecibo, e.IDFicha, e.NumMovimiento, f.cobrado) <= 0)
            return e.falla(QStringLiteral("Hubo errores en el registro de la contabilidad del recibo,") +
                           QStringLiteral(" No. Recibo = ") + rec + QStringLiteral(". "));
    }
    // Raised only after the loop, so the message names every refused receipt while the save still
    // counts as failed.
    if (rechazado) e.HayErrores = true;
}

}  // namespace qv::depositos
