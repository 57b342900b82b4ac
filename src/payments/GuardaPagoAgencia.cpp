/*
 * Checks and writes a supplier payment that is shared out among purchase invoices. FacturasDe
 * lists the invoices, Reparte spreads an amount over their balances, and Revisa and RevisaAnticipo
 * give a reason to refuse; Guarda does not call these checks, so the caller has to run them first.
 * Guarda runs Escribe inside one transaction: the header first, next either a registration and
 * detail per paid invoice or an advance linked to them, and the purchase posting last. IDCheque,
 * IDAnticipo and Mensaje are state the two methods share, and the saved payment comes back in p.
 */
#include "payments/GuardaPagoAgencia.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "payments/Pago.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

using qv::Currency;

Currency PagoAgencia::aplicado() const {
    Currency s;
    for (const LineaPagoAgencia &l : lineas) s += l.importe;
    return s;
}

// True when a paid invoice is dated after the payment, such as an invoice of 12 March paid on 10
// March. A missing invoice date counts as 1 January 1900 and so raises nothing for current dates.
bool PagoAgencia::tardio() const {
    for (const LineaPagoAgencia &l : lineas)
        if (l.importe > Currency() && fecha < (l.fecha.isValid() ? l.fecha : QDate(1900, 1, 1))) return true;
    return false;
}

// Repeated names are merged only when they follow one another: paid lines of A, A and B give "A,
// B", but A, B, A keeps all three. Unpaid lines are skipped before the comparison, so they do not
// break a run.
QString PagoAgencia::beneficiario() const {
    QStringList nombres;
    QString anterior;
    for (const LineaPagoAgencia &l : lineas) {
        if (l.importe <= Currency()) continue;
        if (l.proveedor != anterior) nombres << l.proveedor;
        anterior = l.proveedor;
    }
    return nombres.isEmpty() ? nomProveedor.trimmed() : nombres.join(QStringLiteral(", "));
}

// Fills the balances in order until the money runs out: 100.00 over 60.00, 70.00 and 30.00 gives
// 60.00, 40.00 and 0.00. The result has one entry per balance in the same place, and money beyond
// the last balance is not reported.
QVector<Currency> GuardaPagoAgencia::Reparte(Currency resto, const QVector<Currency> &saldos) {
    QVector<Currency> dados;
    for (const Currency &s : saldos) {
        const Currency dado = resto.isZero() ? Currency() : std::min(resto, s);
        dados << dado;
        resto = std::max(Currency(), resto - dado);
    }
    return dados;
}

QVector<LineaPagoAgencia> GuardaPagoAgencia::FacturasDe(int idProveedor, qint64 folio) {
    // Company-bound: folio numbers run over every company of the database.
    QString sql = QStringLiteral(
        "SELECT idcompra, numcompra, idfactura, idproveedor, nomproveedorprov, fechafactura, seriefac, "
        "totalpagarfac, saldoapagar FROM vista_compras_facturas_principales WHERE idproveedor = :p "
        "AND idempresa = :e AND tipofactura = 'Proveedor'");
    // A folio of 0 or less means no filter by purchase number. The same test guards the bind
    // below, so the placeholder and its value appear together.
    if (folio > 0) sql += QStringLiteral(" AND numcompra = :n");
    sql += QStringLiteral(" ORDER BY numcompra, idfactura");
    qv::db::Query q(func->Conexion(), sql);
    q.bind(QStringLiteral("p"), idProveedor).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    if (folio > 0) q.bind(QStringLiteral("n"), folio);
    QVector<LineaPagoAgencia> filas;
    for (q.open(); !q.eof(); q.next()) {
        const auto f = [&q](const char *n) { return q.field(QString::fromLatin1(n)); };
        // importe is not set here: the view knows the open balance, and the amount to pay is for
        // the caller to decide.
        LineaPagoAgencia l;
        l.idCompra = f("idcompra").asInteger();
        l.numCompra = f("numcompra").asInt64();
        l.idFactura = f("idfactura").asInteger();
        l.idProveedor = f("idproveedor").asInteger();
        l.proveedor = f("nomproveedorprov").asString();
        l.fecha = f("fechafactura").asDateTime().date();
        l.ref = f("seriefac").asString();
        l.total = f("totalpagarfac").asCurrency();
        l.saldo = f("saldoapagar").asCurrency();
        filas << l;
    }
    return filas;
}

// The first fault found ends the check; only those of the invoice lines are gathered into one
// text. The second value names the input field concerned and is empty when there is no single one.
// An empty answer means the payment may go on.
RechazoPagoAgencia GuardaPagoAgencia::Revisa(const PagoAgencia &p) {
    if (p.numCheque <= 0)
        return {p.tipoCheque == QStringLiteral("Cheque") ? QStringLiteral("Indique el número del cheque")
                                                         : QStringLiteral("Indique el número del documento de pago"),
                QStringLiteral("edtNumCheque")};
    // A cancelled cheque needs its number and nothing else, so it leaves after that first test.
    if (p.cancelado()) return {};
    if (p.idBancoCuenta <= 0)
        return {QStringLiteral("Debe seleccionar una cuenta de banco"), QStringLiteral("cbxNomBanco")};
    if (p.tipoCheque.trimmed().isEmpty())
        return {QStringLiteral("Debe seleccionar el tipo de pago que se aplicará"), QStringLiteral("cbxAplicarA")};
    if (p.tipoCheque == QStringLiteral("Tarjeta de Débito") && p.idTarjeta <= 0)
        return {QStringLiteral("Debe seleccionar una tarjeta de débito"), QStringLiteral("cbxNumTarjeta")};
    if (p.importeVacio) return {QStringLiteral("Debe capturar el importe del cheque"), QStringLiteral("edtImporte")};
    if (p.importe <= Currency())
        return {QStringLiteral("El total del cheque debe ser mayor a 0 (cero)"), QStringLiteral("edtImporte")};
    if (p.nomProveedor.trimmed().isEmpty())
        return {QStringLiteral("Capture el nombre del beneficiario o proveedor"), QStringLiteral("cbxNomProveedor")};
    // The whole amount must be spread over the lines before they are examined, so a remainder is
    // told ahead of faults in them.
    if (!p.saldo().isZero()) return {QStringLiteral("El saldo por aplicar debe quedar en cero (0)"), {}};
    QString m;
    for (const LineaPagoAgencia &l : p.lineas) {
        if (l.importe <= Currency()) continue;
        if (l.idProveedor <= 0)
            m += QStringLiteral("No está seleccionado el proveedor de la Factura: ") + l.ref + QStringLiteral(". ");
        if (l.idCompra <= 0)
            m += QStringLiteral("No esta seleccionada la compra de esa factura: ") + l.ref + QStringLiteral(". ");
        if (l.idFactura <= 0) m += QStringLiteral("No esta seleccionada la factura: ") + l.ref + QStringLiteral(". ");
        // A payment above the invoice's open balance.
        if (l.importe > l.saldo)
            m += QStringLiteral("La cantidad pagada es mayor al saldo de la factura: ") + l.ref + QStringLiteral(". ");
    }
    if (!m.isEmpty()) return {m, {}};
    return {};
}

// Spaces and case are ignored in the currency, but a blank one is refused as well, being different
// from "Pesos".
RechazoPagoAgencia GuardaPagoAgencia::RevisaAnticipo(const PagoAgencia &p) {
    // Told before anything is written: an advance in pesos cannot come out
    // of a dollar account.
    if (p.tipoMonedaBanco.trimmed().compare(QStringLiteral("Pesos"), Qt::CaseInsensitive) != 0)
        return {QStringLiteral("No puede registrar un anticipo en Moneda Nacional, con el banco en Dólares. "), {}};
    return {};
}

bool GuardaPagoAgencia::Guarda(PagoAgencia &p, bool anticipo) {
    Mensaje.clear();
    Aviso.clear();
    IDCheque = IDAnticipo = 0;
    // Escribe may change the number, so it works on a copy; p takes the result only after the
    // commit and stays as it was on a refusal or a database exception, which passes on to the
    // caller.
    PagoAgencia copia = p;
    {
        qv::db::Transaction unidad(func->Conexion());
        if (!Escribe(copia, anticipo)) {
            unidad.rollback();
            // The rollback removed the rows these keys named. The sentence is added to the reason
            // Escribe left in Mensaje.
            IDCheque = IDAnticipo = 0;
            Mensaje += QStringLiteral("No se guardó el cheque.");
            return false;
        }
        unidad.commit();
    }
    // Compared before p is overwritten, while both numbers are still at hand: 120 asked for and
    // 121 stored gives the notice.
    if (p.numCheque != copia.numCheque)
        Aviso = qv::db::Numbering::takenNotice(p.numCheque, copia.numCheque, QStringLiteral("el cheque"));
    p = std::move(copia);
    return true;
}

bool GuardaPagoAgencia::Escribe(PagoAgencia &p, bool anticipo) {
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    const bool cancelado = p.cancelado();
    const QString tipo = cancelado ? QStringLiteral("Cheque") : p.tipoCheque;
    // Only a cheque still carrying the proposed number is numbered anew, by bank account and type.
    // With 120 proposed, a typed 150 stays as it is; a numPropuesto of 0 means nothing was
    // proposed.
    if (tipo == QStringLiteral("Cheque") && p.numPropuesto > 0 && p.numCheque == p.numPropuesto)
        p.numCheque = int(qv::db::Numbering::proposed(
            func->Conexion(), QStringLiteral("cheques"), QStringLiteral("numcheque"),
            {{QStringLiteral("idbancocuenta"), p.idBancoCuenta}, {QStringLiteral("tipocheque"), tipo}}, p.numCheque,
            std::max(1, func->InicioChequesBancoCuenta(p.idBancoCuenta))));
    const QString mes = QString::number(p.fecha.month());
    Tfunc::Cheque c;
    c.idEmpresa = dbm.IDEmpresa;
    c.idSucursal = dbm.IDSucursal;
    c.idBancoCuenta = p.idBancoCuenta;
    c.tipoCheque = tipo;
    c.idTarjeta = p.idTarjeta;
    c.numCheque = p.numCheque;
    c.fecha = p.fecha.startOfDay();
    c.totalCheque = p.importe;
    c.beneficiario = cancelado ? QStringLiteral("Cancelado") : p.beneficiario();
    // Built after the number is settled, so the text shows the one that is stored. A transfer
    // numbered 45 in March reads "Tran 3 - 45".
    c.descripcion = tipo == QStringLiteral("Transferencia")
                        ? QStringLiteral("Tran ") + mes + QStringLiteral(" - ") + QString::number(p.numCheque)
                    : tipo == QStringLiteral("Tarjeta de Débito")
                        ? QStringLiteral("Tarjeta No. ") + QString::number(p.numTarjeta) + QStringLiteral(" ") + mes +
                              QStringLiteral(" - ") + QString::number(p.numCheque)
                        : QStringLiteral("Cheque No. ") + QString::number(p.numCheque);
    c.estadoRegistro = cancelado ? QStringLiteral("Cancelado") : QStringLiteral("Activo");
    c.usuario = dbm.NomUsuario;
    c.tipoCambio = qv::Rate();
    func->MensajeError.clear();
    IDCheque = func->AltaCheques(c);
    if (IDCheque <= 0) {
        Mensaje = func->MensajeError;
        if (cancelado) Mensaje += QStringLiteral("Hubo errores en el registro del cheque. ");
        return false;
    }
    if (!cancelado) {
        // A registration points to the cheque or to the advance, and the other key stays 0. For an
        // advance it therefore has to be called after IDAnticipo has been set.
        const auto registro = [&](const LineaPagoAgencia &l, bool comoAnticipo) {
            Tfunc::FacturaRegistro r;
            r.idFactura = l.idFactura;
            r.fechaRegistro = c.fecha;
            r.estadoRegistro = QStringLiteral("Pendiente de Pago");
            r.formaPago = comoAnticipo ? QStringLiteral("Anticipo") : QStringLiteral("Cheque");
            r.cantidadPagada = l.importe;
            r.idCheque = comoAnticipo ? 0 : IDCheque;
            r.idAnticipo = comoAnticipo ? IDAnticipo : 0;
            r.documento = QString();
            return func->AltaFacturaRegistro(r);
        };
        if (!anticipo) {
            const int operacion = qv::payments::Pago::IDTipoOperacionDe(QStringLiteral("Proveedores de Servicios"));
            for (const LineaPagoAgencia &l : p.lineas) {
                if (l.importe <= Currency()) continue;
                const int idRegistro = registro(l, false);
                Tfunc::ChequeDetalle d;
                d.idCheque = IDCheque;
                d.idFactura = l.idFactura;
                d.idFacturaReg = idRegistro;
                d.cantidadPagada = l.importe;
                d.idTipoOperacion = operacion;
                d.referencia = l.ref;
                // The detail carries the registration's key, so it is written only after that one
                // succeeded.
                if (idRegistro <= 0 || func->AltaChequesDetalles(d) <= 0) {
                    Mensaje = func->MensajeError;
                    return false;
                }
            }
        } else {
            const int operacion =
                qv::payments::Pago::IDTipoOperacionDe(QStringLiteral("Anticipos de Proveedores de Servicios"));
            // An advance belongs to one supplier: the last paid line decides, and without a paid
            // line the 0 leads to the refusal below.
            int idProveedor = 0;
            for (const LineaPagoAgencia &l : p.lineas)
                if (l.importe > Currency()) idProveedor = l.idProveedor;
            if (operacion <= 0) Mensaje += QStringLiteral("No se encontró el tipo de operación seleccionado. ");
            if (idProveedor <= 0) Mensaje += QStringLiteral("No está seleccionado correctamente el proveedor. ");
            const int cuenta =
                idProveedor > 0 ? func->BuscaOAltaCuentaAnticipo(QStringLiteral("Proveedor"), idProveedor) : 0;
            if (cuenta <= 0)
                Mensaje += QStringLiteral("No está seleccionado correctamente la cuenta de anticipo del proveedor. ");
            // Guarda emptied Mensaje beforehand, so any text now comes from the tests above, which
            // report together before the advance is written.
            if (!Mensaje.isEmpty()) return false;
            // The advance's number is taken here, inside the unit of work.
            const int numero = int(
                qv::db::Numbering::next(func->Conexion(), QStringLiteral("anticipos"), QStringLiteral("numanticipo"),
                                        {{QStringLiteral("idempresa"), dbm.IDEmpresa},
                                         {QStringLiteral("tipoanticipo"), QStringLiteral("Proveedor")}}));
            IDAnticipo = func->AltaAnticipo(QStringLiteral("Proveedor"), 0, idProveedor, numero, c.fecha, p.importe,
                                            qv::Rate(), Currency(), func->IDMonedaPorTipo(QStringLiteral("Pesos")),
                                            IDCheque, 0, QStringLiteral("Anticipo"), cuenta);
            if (IDAnticipo <= 0) {
                Mensaje = func->MensajeError;
                return false;
            }
            // A single detail for the whole amount ties cheque and advance; it names no invoice,
            // because the invoices are tied to the advance one by one in the loop that follows.
            Tfunc::ChequeDetalle d;
            d.idCheque = IDCheque;
            d.idAnticipo = IDAnticipo;
            d.idCuentaContable = cuenta;
            d.cantidadPagada = p.importe;
            d.idTipoOperacion = operacion;
            d.referencia = QStringLiteral("Anticipo Prov.");
            if (!p.nomProveedor.trimmed().isEmpty()) d.referencia += QStringLiteral(": ") + p.nomProveedor.trimmed();
            if (func->AltaChequesDetalles(d) <= 0) {
                Mensaje = func->MensajeError;
                return false;
            }
            for (const LineaPagoAgencia &l : p.lineas) {
                if (l.importe <= Currency()) continue;
                const int idRegistro = registro(l, true);
                if (idRegistro <= 0 ||
                    func->AltaAnticipoDetalle(IDAnticipo, l.idFactura, idRegistro, 0, 0, 0, 0,
                                              QStringLiteral("Factura"), 0, l.importe, dbm.NomUsuario) <= 0) {
                    Mensaje = func->MensajeError;
                    return false;
                }
            }
        }
    }
    // A cancelled cheque moves nothing: there is nothing to post.
    if (!cancelado && TfuncAgencia().AltaComprasContaPago(IDCheque) <= 0) {
        Mensaje = func->MensajeError;
        return false;
    }
    return true;
}
