/*
 * Records three kinds of payment on a shared Pago: guarantee deposits, single charges to a
 * subaccount, and salesmen's commissions. The Revisa functions return the first objection as text,
 * empty when there is none, and write nothing. The Contabilizar routines set the kind of
 * operation, repeat the checks they depend on, and then write in order: the advance or register
 * row where the kind has one, the payment line that carries its id, and the ledger movements. A
 * step that fails ends the routine there, so later steps can rely on the ids of earlier ones.
 * Messages travel through func->MensajeError and p, which all the steps share.
 */
#include "payments/DepositosComisiones.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Numbering.h"
#include "platform/money/Proporcion.h"
#include "platform/money/Reparto.h"

#include <algorithm>

using qv::Currency;

namespace qv::payments {

namespace {

// Spaces and letter case are ignored. Anything else, a blank type included, counts as not pesos,
// and importesDeposito then treats it as dollars.
bool esPesos(const QString &tipo) {
    return tipo.trimmed().compare(QStringLiteral("Pesos"), Qt::CaseInsensitive) == 0;
}

// The id is derived from the same text, so the name and the id of the kind cannot drift apart. The
// routines call this before their checks, so a refused payment already carries its kind.
void iniciaKind(Pago &p, const QString &tipoOperacion) {
    p.TipoOperacion = tipoOperacion;
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(tipoOperacion);
}

}  // namespace

// `a` is in the bank's currency and `t` is the rate in pesos per dollar. The pair of currencies
// picks one of four cases: dollars to pesos is refused, dollars to dollars keeps the amount and
// works out a fluctuation, pesos to dollars divides by the rate, and pesos to pesos keeps the
// amount with no fluctuation. When `mensaje` is set both amounts stay at zero, so callers must
// test it first.
ImportesDeposito importesDeposito(const QString &tipoMonedaBanco, const QString &tipoMonedaDeposito, Currency a,
                                  Currency t) {
    ImportesDeposito r;
    const bool bancoPesos = esPesos(tipoMonedaBanco), depositoPesos = esPesos(tipoMonedaDeposito);
    if (!bancoPesos && depositoPesos) {
        r.mensaje = QStringLiteral("No puede registrar un anticipo en Moneda Nacional, con el banco en Dólares. ");
    } else if (!bancoPesos) {
        r.moneda = a;
        // The fluctuation is held at zero or above, because ContabilizarDepositosGarantia writes
        // it as a charge and only when it is positive.
        r.fluctuacion = std::max(Currency(), fluctuacionCambiaria(enPesos(a, t), a));
    } else if (!depositoPesos) {
        // The rate is the divisor below, so zero or a negative rate has to be turned away first.
        if (t <= Currency()) {
            r.mensaje = QStringLiteral("Debe especificar el tipo de cambio. ");
        } else {
            // The dollars the pesos buy, in whole cents; their fluctuation is
            // what the pesos paid carry beyond them, so the entry balances.
            r.moneda = (a / t).rounded(2);
            // With 1,000.00 pesos at 18.50, the division gives 54.054..., kept as 54.05 dollars,
            // and the fluctuation is 945.95. The two add up to the 1,000.00 paid, because the rest
            // is taken from the rounded figure.
            r.fluctuacion = std::max(Currency(), a - r.moneda);
        }
    } else {
        r.moneda = a;
    }
    return r;
}

// Checks only the two ids; the amount and the currencies are judged later by importesDeposito.
// ContabilizarDepositosGarantia tests both ids again, so it does not depend on this having been
// called.
QString RevisaDepositoGarantia(const DepositoGarantia &d) {
    if (d.idSubCuenta <= 0) return QStringLiteral("Seleccione correctamente la cuenta de depósitos en garantía");
    if (d.idProveedor <= 0) return QStringLiteral("Seleccione correctamente al proveedor de Depósitos en Garantía");
    return {};
}

// Looks the subaccount up first and adds it only when the search finds nothing, using the same
// name for both. Gives 0 when there is no deposits account or the addition fails; callers must
// treat that as "no account".
int CuentaFluctuacionDepositos(int idCtaDepositos) {
    if (idCtaDepositos <= 0) return 0;
    const QString nombre = QStringLiteral("Fluctuacion Cambiaria");
    int id = func->IDSubCuentaPorNomFijo(idCtaDepositos, nombre);
    if (id <= 0) id = func->AltaSubCtas(idCtaDepositos, 0, nombre, false, false, false, false);
    return std::max(0, id);
}

// `d.importe` is in the bank's currency, while the advance and its main charge use `im.moneda`, in
// the deposit's currency. The advance is created first because its id goes into the payment line
// and into each movement.
void ContabilizarDepositosGarantia(Pago &p, DepositoGarantia &d) {
    iniciaKind(p, QStringLiteral("Depósitos en garantía"));
    if (d.idSubCuenta <= 0) return p.Agrega(QStringLiteral("Falta la cuenta de Depósitos en garantía. "));
    if (d.idProveedor <= 0) return p.Agrega(QStringLiteral("Falta seleccionar al proveedor. "));
    QString descripcion = func->TipoMonedaPorID(p.IDMonedaProveedor).trimmed() == u"Dólares"
                              ? QStringLiteral("Dep. Gar. Dlls.")
                              : QStringLiteral("Dep. Gar.");
    if (!d.proveedor.isEmpty()) descripcion += QStringLiteral(": ") + d.proveedor;
    const ImportesDeposito im = importesDeposito(p.TipoMonedaBanco, d.tipoMoneda, d.importe, p.TipoCambio);
    if (!im.mensaje.isEmpty()) return p.Agrega(im.mensaje);
    if (im.moneda <= Currency())
        return p.Agrega(QStringLiteral("El total del depósito en garantía debe ser mayor a cero. "));
    // Deposits share the numbering of supplier advances, taken inside the save.
    const int numero =
        int(qv::db::Numbering::next(func->Conexion(), QStringLiteral("anticipos"), QStringLiteral("numanticipo"),
                                    {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
                                     {QStringLiteral("tipoanticipo"), QStringLiteral("Proveedor")}}));
    // Cleared so that the refusal below shows only what this call left. When p.Escribe() gives
    // false the id is -1 and takes the same way out as a failed insertion.
    func->MensajeError.clear();
    const int idAnticipo =
        p.Escribe() ? func->AltaAnticipo(QStringLiteral("Proveedor"), 0, d.idProveedor, numero, p.FechaCheque,
                                         im.moneda, qv::Rate::fromString(p.TipoCambio.toString(4)), im.fluctuacion,
                                         d.idMoneda, p.IDCheque, 0, QStringLiteral("Dep Gar"), d.idSubCuenta)
                    : -1;
    if (idAnticipo <= 0) return p.Agrega(func->MensajeError);
    // The payment line carries the amount as it left the bank, not the converted one: 1,000.00 in
    // the pesos example, where the advance holds 54.05.
    Tfunc::ChequeDetalle det = p.Detalle(d.idSubCuenta, d.importe, descripcion);
    det.idAnticipo = idAnticipo;
    if (!p.AltaDetalle(det)) return;
    // The movements are passed as a function that stops at the first one refused and returns
    // false.
    ContabilizarCargosOperacion(p, [&] {
        const QString doc = QStringLiteral("Anti");
        if (!p.Mueve(QStringLiteral("Cargo"), d.idSubCuenta, im.moneda, idAnticipo, doc, descripcion, Currency(), false,
                     QStringLiteral("No se guardó el movimiento de cargo al depósito en garantía")))
            return false;
        // A fluctuation needs its own subaccount; without one the operation fails, since the
        // charges would fall short of the payment. A deposit without fluctuation can leave that id
        // at 0.
        if (im.fluctuacion > Currency()) {
            if (d.idSubCtaFluctuacion < 1) {
                func->MensajeError.clear();
                p.Falla(QStringLiteral("No se encontró la cuenta de fluctuación de Depósitos en garantóa"));
                return false;
            }
            if (!p.Mueve(
                    QStringLiteral("Cargo"), d.idSubCtaFluctuacion, im.fluctuacion, idAnticipo, doc, descripcion,
                    Currency(), false,
                    QStringLiteral("No se guardó el movimiento de cargo a la fluctuación de Depósitos en garantía")))
                return false;
        }
        // With bank and deposit both in dollars, the amount charged already equals the payment, so
        // the fluctuation charged above is offset by this credit. With a pesos bank the
        // fluctuation is part of the amount paid (54.05 + 945.95) and no credit is due.
        if (!p.enPesos() && !esPesos(d.tipoMoneda))
            return p.Mueve(QStringLiteral("Abono"), p.IDCuentaFluctuacion, im.fluctuacion, idAnticipo, doc, descripcion,
                           Currency(), false,
                           QStringLiteral("No se guardó el movimiento de abono a la fluctuación de Bancos"));
        return true;
    });
}

// Built once, on first use, and shared by reference afterwards. The texts are matched to the
// struct's fields by position and all are strings, so reordering the fields would swap messages
// without a compile error.
const ClaseCargoSubcuenta &ClaseCargoSubcuenta::RentasAnticipadas() {
    static const ClaseCargoSubcuenta c{
        QStringLiteral("Rentas anticipadas"),
        QStringLiteral("Ren Ant"),
        QStringLiteral("Rentas Ant.: "),
        QStringLiteral("Seleccione correctamente la cuenta de Rentas Anticipadas"),
        QStringLiteral("Falta la cuenta de Rentas anticipadas. "),
        QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Rentas anticipadas. ")};
    return c;
}

// Differs from the prepaid rents only in its texts; both kinds run through the same check and the
// same routine. The third text is a prefix that the customer's name follows.
const ClaseCargoSubcuenta &ClaseCargoSubcuenta::DevolucionCliente() {
    static const ClaseCargoSubcuenta c{
        QStringLiteral("Dev. Al cliente por cobro duplicado"),
        QStringLiteral("Dev Cte"),
        QStringLiteral("Dev. Al Cte.: "),
        QStringLiteral("Seleccione correctamente la cuenta del Cliente"),
        QStringLiteral("Falta la cuenta de Dev. Al cliente. "),
        QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Dev. Al Cliente. ")};
    return c;
}

// A missing subaccount matters only when there is an amount to charge; with zero or less the
// result is empty, whatever the id.
QString RevisaCargoSubcuenta(const ClaseCargoSubcuenta &clase, Currency importe, int idSubCuenta) {
    return importe > Currency() && idSubCuenta < 1 ? clase.sinSubcuenta : QString();
}

// Writes one payment line and one charge for the same amount, both with the class's prefix plus
// `nombre` as description. The line goes first, and if it is refused no charge is attempted.
void ContabilizarCargoSubcuenta(Pago &p, const ClaseCargoSubcuenta &clase, Currency importe, int idSubCuenta,
                                const QString &nombre) {
    iniciaKind(p, clase.tipoOperacion);
    if (idSubCuenta <= 0) return p.Agrega(clase.sinCuenta);
    if (p.IDBancoCuenta <= 0) return p.Agrega(QStringLiteral("No está seleccionada una cuenta de banco. "));
    const QString descripcion = clase.descripcion + nombre;
    if (!p.AltaDetalle(p.Detalle(idSubCuenta, importe, descripcion))) return;
    // A result of zero or less means the charge was not recorded; the database's text is put
    // before the class's own sentence.
    if (p.AsientaSinRFC(QStringLiteral("Cargo"), idSubCuenta, importe, 0, clase.documento, descripcion) <= 0)
        p.Agrega(func->MensajeError + clase.falloCargo);
}

// For a payment of 15/12/2024, a document of 10/01/2025 gives true, because year and month both
// differ. One of 20/12/2024 gives false, and so does one of 10/12/2025, which shares the month.
bool fechaPosteriorAlPago(const QDate &fecha, const QDate &pago) {
    return fecha > pago && fecha.year() != pago.year() && fecha.month() != pago.month();
}

// Rows without a positive amount are not being paid and are passed over, whatever else they lack.
// The first faulty row ends the check, and its invoice is named in the message.
QString RevisaComisiones(const QVector<FilaComision> &filas, const QDate &fechaPago) {
    for (const FilaComision &f : filas) {
        if (f.importe <= Currency()) continue;
        // A row without a valid date is taken as 01/01/1900, which is earlier than any real
        // payment, so a missing date is no reason for refusal.
        if (fechaPosteriorAlPago(f.fecha.isValid() ? f.fecha : QDate(1900, 1, 1), fechaPago))
            return QStringLiteral("La fecha de la comisión es posterior a la del cheque, verifique. Comisión. : ") +
                   f.factura;
        if (f.idComision < 1) return QStringLiteral("No se encontró la comisión: ") + f.factura;
        if (f.idVendedor < 1)
            return QStringLiteral("No está seleccionado el vendedor de la comisión: ") + f.factura +
                   QStringLiteral(", verifique");
        if (f.idCtaVendedor < 1)
            return QStringLiteral("No esta seleccionada la cta. del vendedor de la comisión: ") + f.factura +
                   QStringLiteral(", verifique");
    }
    return {};
}

// Handles the rows one after another, each with its register row, payment line and movements, and
// stops at the first error. Rows already written are not undone here.
void ContabilizarComisiones(Pago &p, const QVector<FilaComision> &filas) {
    iniciaKind(p, QStringLiteral("Comisiones por pagar"));
    if (p.IDBancoCuenta <= 0) return p.Agrega(QStringLiteral("No está seleccionada una cuenta de banco. "));
    if (p.IDCheque <= 0)
        return p.Agrega(QStringLiteral("No está guardado el cheque, para usarlo en la contabilidad. "));
    // Each row puts its own RFC in p.IDRFC while its movements are written; this copy restores the
    // payment's value afterwards.
    const int idRFC = p.IDRFC;
    for (const FilaComision &f : filas) {
        const Currency pagado = f.importe;
        if (pagado <= Currency()) continue;
        if (fechaPosteriorAlPago(f.fecha.isValid() ? f.fecha : QDate(1900, 1, 1), p.FechaCaptura.date()))
            return p.Agrega(QStringLiteral("La comisión tiene una fecha posterior a la del cheque. "));
        const QString factura = f.factura.trimmed();
        if (f.idCtaVendedor <= 0) return p.Agrega(QStringLiteral("No está seleccionada la cuenta del vendedor. "));
        const QString descripcion = QStringLiteral("Comisión: ") + factura;
        if (f.esDolares.isEmpty())
            return p.Agrega(QStringLiteral("No se especifica el tipo de moneda de la Comisión: ") + factura +
                            QStringLiteral(". "));
        if (f.sePagaEnPesos.isEmpty())
            return p.Agrega(QStringLiteral("No se especifica el tipo de moneda con el que se paga la Comisión: ") +
                            factura + QStringLiteral(". "));
        // `esDolares` is text and is compared with "true" exactly. The rate is only required here;
        // the amount paid goes on unconverted.
        if (f.esDolares == u"true" && p.TipoCambio <= Currency())
            return p.Agrega(QStringLiteral("Debe especificarse el tipo de cambio del día del cheque. "));
        // The balance that remains decides the state: paying 400.00 of 1,000.00 leaves 600.00 and
        // registers "Pendiente de pago", while paying 1,000.00 leaves zero and registers "Pagado".
        const Currency nuevo = f.saldo - pagado;
        if (nuevo < Currency()) continue;
        func->MensajeError.clear();
        const int registro = p.Escribe()
                                 ? func->AltaComisionRegistro(
                                       f.idComision, p.FechaCheque,
                                       nuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago"),
                                       QStringLiteral("Abono"), p.FormaPago, pagado, p.IDCheque, 0)
                                 : -1;
        if (registro <= 0)
            return p.Agrega(
                QStringLiteral(" Hubo errores en la actualización del estado de registro de la comisión: ") + factura +
                QStringLiteral(". "));
        // The line is built after the register row because it stores that row's id along with the
        // commission's.
        Tfunc::ChequeDetalle d = p.Detalle(f.idCtaVendedor, pagado, descripcion);
        d.idComision = f.idComision;
        d.idComisionReg = registro;
        if (!p.AltaDetalle(d)) return;
        p.IDRFC = f.idRFC;
        ContabilizarCargosOperacion(p, [&] {
            const QString doc = QStringLiteral("Comisiones");
            // Clears the shared database text before failing, so a message left by an earlier call
            // is not mistaken for the cause.
            const auto falta = [&p](const QString &m) {
                func->MensajeError.clear();
                p.Falla(m);
                return false;
            };
            if (f.idCtaVendedor <= 0)
                return falta(QStringLiteral("No se encontró la cuenta del vendedor seleccionado"));
            if (p.IDBancoCuenta <= 0) return falta(QStringLiteral("No está seleccionada la cuenta de banco"));
            if (f.idComision <= 0) return falta(QStringLiteral("No está seleccionada ninguna comisión"));
            // A commission without IVA moves nothing between the IVA accounts
            // (the ledger refuses a line of zero).
            if (!f.porcIVA.isEmpty() && f.iva > Currency() && f.total > Currency()) {
                const int porRecuperar = p.SubCuenta(p.Cuentas.IDCtaIVAPorRecuperar, f.porcIVA);
                if (porRecuperar <= 0) return falta(QStringLiteral("No existe la subcuenta de IVA por recuperar"));
                // Its share of the IVA, rounded once; the payment that settles
                // the commission takes what the earlier ones left.
                const Currency ivaPagado = qv::parteDelPago(f.iva, pagado, f.saldo, f.total,
                                                            IVAMovidoPorPagos(doc, f.idComision, porRecuperar));
                // Both IVA subaccounts are found before either movement is written, so a missing
                // one cannot leave half of the transfer done.
                const int recuperado = p.SubCuenta(p.Cuentas.IDCtaIVARecuperado, f.porcIVA);
                if (recuperado <= 0) return falta(QStringLiteral("No existe la subcuenta de IVA recuperado"));
                // With IVA of 160.00 in a total of 1,160.00, a first payment of 580.00 moves
                // 80.00. The credit here and the charge below are equal and cancel out. A share of
                // zero skips both.
                if (ivaPagado > Currency() &&
                    !p.Mueve(QStringLiteral("Abono"), porRecuperar, ivaPagado, f.idComision, doc, descripcion,
                             Currency(), false,
                             QStringLiteral("No se guardó el movimiento de abono al IVA por recuperar")))
                    return false;
                if (ivaPagado > Currency() &&
                    !p.Mueve(QStringLiteral("Cargo"), recuperado, ivaPagado, f.idComision, doc, descripcion, Currency(),
                             false, QStringLiteral("No se guardó el movimiento de cargo al IVA recuperado")))
                    return false;
            }
            // The salesman's account takes the whole amount paid, IVA included. As the IVA pair
            // nets to zero, the row's charges match its payment line.
            return p.Mueve(QStringLiteral("Cargo"), f.idCtaVendedor, pagado, f.idComision, doc, descripcion, Currency(),
                           false, QStringLiteral("No se guardó el movimiento de cargo a la cuenta del vendedor"));
        });
        // Restored before the error test, so the payment gets its own RFC back even when the row
        // failed.
        p.IDRFC = idRFC;
        if (p.HayError) return;
    }
}

}  // namespace qv::payments
