/*
 * Registers the payment of a financed fixed asset without a window. Valida collects the refusals
 * and, on the way, leaves in the object the ledger accounts and the line date that Guarda relies
 * on, so Guarda must follow a Valida on the same object with the same data. Guarda fills a Pago
 * and hands it to the shared payment writer inside one transaction, with RutinaFinActivo adding
 * the creditor, expense, IVA and breakdown entries. The remaining methods propose a number, read
 * an invoice's balance, and find, load or delete a saved payment.
 */
#include "treasury/activos/GuardadoFinActivo.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncActivos.h"
#include "payments/GuardaPago.h"
#include "payments/PanelPago.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

using qv::Currency;

namespace {

// Stands for "no date captured". Blank dates are turned into this day before they are compared or
// stored, so the comparisons and the writes work with a valid QDate.
const QDate FechaSinCapturaFin(1900, 1, 1);
const QString TipoChequeFin = QStringLiteral("Cheque");
const QString TipoTransferenciaFin = QStringLiteral("Transferencia");
const QString TipoTarjetaFin = QStringLiteral("Tarjeta de Débito");

// Kinds of payment that carry a number of their own. For another kind NumeroPropuesto gives 0 and
// Valida skips the search for a repeated number.
bool numeradoFin(const QString &tipo) {
    return tipo == TipoChequeFin || tipo == TipoTransferenciaFin || tipo == TipoTarjetaFin;
}

// The payments' unique keys: cheques run on per account, transfers and card
// payments start again each month.
qv::db::Numbering::Scope alcanceNumeroFin(int idBancoCuenta, const QString &tipo, const QDate &fecha) {
    qv::db::Numbering::Scope s{{QStringLiteral("idbancocuenta"), idBancoCuenta}, {QStringLiteral("tipocheque"), tipo}};
    // A transfer of March 2024 is numbered within account, type, ejercicio 2024 and mes 3, while a
    // cheque keeps only account and type. Valida builds its duplicate search from the same list,
    // so a column added here also narrows that search.
    if (tipo != TipoChequeFin)
        s.insert(s.end(), {{QStringLiteral("ejercicio"), fecha.year()}, {QStringLiteral("mes"), fecha.month()}});
    return s;
}

// Cheques start at the first number configured for the bank account, raised to 1 when that is zero
// or negative; other kinds start at 1.
qint64 primerNumeroFin(int idBancoCuenta, const QString &tipo) {
    return tipo == TipoChequeFin ? std::max(1, func->InicioChequesBancoCuenta(idBancoCuenta)) : 1;
}

// An invalid date, 1 January 1900 and anything earlier count as blank.
bool fechaVaciaFin(const QDate &d) {
    return !d.isValid() || d <= FechaSinCapturaFin;
}

// The financing routine inside the payment write, after the header and its
// bank abono: the invoice's register row, payment line and the cargo to the
// creditor with the IVA moved from pending to settled; the expense with one
// detail, payment line and cargo per charge; the breakdown; the bank lines.
class RutinaFinActivo : public qv::payments::PanelPago {
public:
    // Keeps references to the payment and the accounts, not copies, so both must outlive the
    // routine. The balance is the invoice's before this payment; contabiliza subtracts from it.
    RutinaFinActivo(const PagoFinActivo &c, const CuentasFinActivo &k, Currency saldoFactura, const QDate &fechaLinea)
        : c_(c), k_(k), saldoFactura_(saldoFactura), fechaLinea_(fechaLinea) {}

    // There is no window behind this routine, so the panel hooks return nothing or do nothing.
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    Currency total() const override { return c_.desglose.total(); }
    void limpia() override {}
    // Accepts without looking because the checks are made beforehand by GuardadoFinActivo::Valida.
    bool valida(qv::payments::Pago &) override { return true; }
    void contabiliza(qv::payments::Pago &p) override {
        // The three steps are chained with &&: the first that returns false stops the following
        // ones and its result goes back to the caller. A step with nothing to write returns true
        // so that the chain goes on.
        qv::payments::ContabilizarCargosOperacion(p, [&] { return aplica(p) && gastos(p) && desglose(p); });
    }

private:
    // Settles the part of the payment that reduces the creditor's debt. The register row goes
    // first because the payment line stores its id, then the cargo to the creditor, and last the
    // IVA pair.
    bool aplica(qv::payments::Pago &p) {
        const DesgloseFinActivo &d = c_.desglose;
        if (d.aplicado() <= Currency()) return true;
        p.IDTipoOperacion = qv::payments::Pago::IDTipoOperacionDe(QStringLiteral("Compra de activo fijo"));
        const QString descripcion = QStringLiteral("Fac ") + QString::number(c_.numFactura);
        // With a balance of 10,000.00, applying 4,000.00 leaves 6,000.00 and "Pendiente de pago";
        // applying 10,000.00 leaves zero and "Pagado". Valida refuses an amount above the balance,
        // which would make this negative.
        const Currency nuevo = saldoFactura_ - d.aplicado();
        Tfunc::FacturaRegistro r;
        r.idFactura = c_.idFactura;
        r.estadoRegistro = nuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
        r.fechaRegistro = fechaLinea_.startOfDay();
        r.formaPago = QStringLiteral("Cheque");
        r.cantidadPagada = d.aplicado();
        r.saldoAnterior = saldoFactura_;
        r.saldoNuevo = r.saldoaPagar = nuevo;
        r.idCheque = p.IDCheque;
        func->MensajeError.clear();
        const int registro = func->AltaFacturaRegistro(r);
        if (registro <= 0) {
            p.Agrega(QStringLiteral(" Hubo errores en la actualización del estado de registro de la Factura de "
                                    "activo, No. Factura = ") +
                     QString::number(c_.numFactura) + QStringLiteral(". "));
            return false;
        }
        // This line ties the payment to both the invoice and the register row just created, so it
        // needs the id returned above.
        Tfunc::ChequeDetalle det = p.Detalle(c_.idAcreedor, d.aplicado(), descripcion);
        det.idFactura = c_.idFactura;
        det.idFacturaReg = registro;
        if (!p.AltaDetalle(det)) return false;
        if (!p.Mueve(QStringLiteral("Cargo"), c_.idAcreedor, d.aplicado(), c_.idFactura, QStringLiteral("Fac"),
                     descripcion, Currency(), false,
                     QStringLiteral("No se guardó el movimiento de cargo a la cuenta del acreedor")))
            return false;
        // The IVA moves between two accounts for the same amount, a cargo to the recovered one and
        // an abono to the pending one. The pair cancels out, so it does not alter the balance of
        // the entry; writing only one half would.
        if (d.iva <= Currency()) return true;
        return p.Mueve(QStringLiteral("Cargo"), k_.ivaRecuperado, d.iva, c_.idFactura, QStringLiteral("Fac"),
                       descripcion, Currency(), false,
                       QStringLiteral("No se guardó el movimiento de cargo al IVA recuperado")) &&
               p.Mueve(QStringLiteral("Abono"), k_.ivaPorRecuperar, d.iva, c_.idFactura, QStringLiteral("Fac"),
                       descripcion, Currency(), false,
                       QStringLiteral("No se guardó el movimiento de abono al IVA por recuperar"));
    }

    // Records the charges that do not reduce the debt. One expense document holds their total, and
    // each charge above zero then gets its own detail, payment line and cargo pointing to that
    // document.
    bool gastos(qv::payments::Pago &p) {
        const DesgloseFinActivo &d = c_.desglose;
        const Currency total = d.gastos();
        if (total <= Currency()) return true;
        p.IDTipoOperacion = qv::payments::Pago::IDTipoOperacionDe(QStringLiteral("Gastos directos"));
        Tfunc::ImportesCaja importes;
        // The charges carry no tax or retention here, so the four amounts are the same figure.
        importes.importe = importes.subtotal = importes.subtotalAntRet = importes.total = total;
        const int idGasto = p.AltaGasto(importes);
        if (idGasto <= 0) return false;
        struct Cargo {
            const QString &palabra;
            Currency importe;
            int cuenta;
            const char *falla;
        };
        // Moras and otros share the non-deductible account but remain separate entries, told apart
        // by their word. With intereses 300.00, moras 50.00 and the rest zero, the loop writes two
        // details, two payment lines and two cargos.
        const Cargo cargos[] = {
            {ConceptosFinActivo::Intereses, d.intereses, k_.intereses,
             "No se guardó el movimiento de cargo a intereses. "},
            {ConceptosFinActivo::Comisiones, d.comisiones, k_.comisiones,
             "No se guardó el movimiento de cargo a comisiones. "},
            {ConceptosFinActivo::Moras, d.moras, k_.noDeducibles, "No se guardó el movimiento de cargo a las moras. "},
            {ConceptosFinActivo::Otros, d.otros, k_.noDeducibles, ""},
        };
        for (const Cargo &g : cargos) {
            if (g.importe <= Currency()) continue;
            Tfunc::ComprobanteGasto comprobante;
            comprobante.idDocumento = idGasto;
            comprobante.descripcion = g.palabra;
            comprobante.importe = comprobante.subtotal = comprobante.subtotalAntRet = comprobante.total = g.importe;
            comprobante.idCuentaContable = g.cuenta;
            // The message is shared by the calls made through func. Clearing it first keeps text
            // left by an earlier call out of this failure's report.
            func->MensajeError.clear();
            if (func->AltaGastosDetalle(comprobante) < 1) {
                p.Agrega(func->MensajeError);
                return false;
            }
            Tfunc::ChequeDetalle det = p.Detalle(g.cuenta, g.importe, g.palabra);
            det.idGasto = idGasto;
            if (!p.AltaDetalle(det)) return false;
            if (p.Asienta(QStringLiteral("Cargo"), g.cuenta, g.importe, idGasto, QStringLiteral("Gastos D"), g.palabra,
                          Currency(), false) <= 0) {
                p.Agrega(func->MensajeError + QString::fromUtf8(g.falla));
                return false;
            }
        }
        return true;
    }

    // Stores what the ledger entries alone do not keep: the breakdown as captured, which Consulta
    // reads back, and the bank lines that carry an amount.
    bool desglose(qv::payments::Pago &p) {
        const DesgloseFinActivo &d = c_.desglose;
        func->MensajeError.clear();
        if (TfuncActivos().AltaChequeFinActivo(p.IDCheque, c_.idFactura, d.valorActivo, d.capitalFin, d.anticipos,
                                               d.capital, d.intereses, d.comisiones, d.moras, d.iva, d.otros) <= 0) {
            p.Agrega(func->MensajeError + QStringLiteral("Error al guardar las cantidades del financiamiento del "
                                                         "activo. "));
            return false;
        }
        for (const LineaFinActivo &l : c_.lineas) {
            if (!l.conImporte()) continue;
            func->MensajeError.clear();
            // The side of the line chooses the account: a line with cargo 5,000.00 is stored
            // against the bank account, one with only an abono against the creditor. Should a line
            // have both, the cargo decides.
            const int cuenta = l.cargo > Currency() ? c_.idBancoCuenta : c_.idAcreedor;
            if (func->AltaChequePoliza(p.IDCheque, cuenta, l.cargo, l.abono, l.descripcion,
                                       (fechaVaciaFin(l.fecha) ? FechaSinCapturaFin : l.fecha).startOfDay()) <= 0) {
                p.Agrega(func->MensajeError +
                         QStringLiteral("No se guardó el movimiento de detalle de poliza de cheque. "));
                return false;
            }
        }
        return true;
    }

    const PagoFinActivo &c_;
    const CuentasFinActivo &k_;
    Currency saldoFactura_;
    QDate fechaLinea_;
};

}  // namespace

// Finds the subaccounts by their fixed names. An id of zero or less means not found, which Valida
// reports only when the payment has an amount for that account. Both IVA accounts are the ones
// named "16", whatever the amount of IVA.
CuentasFinActivo CuentasFinActivo::Busca() {
    CuentasFinActivo k;
    k.intereses =
        func->IDSubCuentaPorNomFijoMayor(QStringLiteral("Intereses Bancarios"), QStringLiteral("GASTOS FINANCIEROS"));
    k.comisiones = func->IDSubCuentaComisionesBancarias();
    k.noDeducibles = func->IDSubCuentaPorNomFijoMayor(QStringLiteral("Gastos No Deducibles"),
                                                      QStringLiteral("GASTOS NO DEDUCIBLES"));
    k.ivaPorRecuperar = func->IDSubCuentaPorNomFijoMayor(QStringLiteral("16"), QStringLiteral("IVA POR RECUPERAR"));
    k.ivaRecuperado = func->IDSubCuentaPorNomFijoMayor(QStringLiteral("16"), QStringLiteral("IVA RECUPERADO"));
    return k;
}

// Number to show in the window before saving; 0 without a bank account, a numbered kind or a valid
// date. It may have changed by the time of saving, so Guarda asks again.
int GuardadoFinActivo::NumeroPropuesto(int idBancoCuenta, const QString &tipoCheque, const QDate &fecha) {
    if (idBancoCuenta <= 0 || !numeradoFin(tipoCheque) || !fecha.isValid()) return 0;
    return int(qv::db::Numbering::shown(func->Conexion(), QStringLiteral("cheques"), QStringLiteral("numcheque"),
                                        alcanceNumeroFin(idBancoCuenta, tipoCheque, fecha),
                                        primerNumeroFin(idBancoCuenta, tipoCheque)));
}

// Outstanding balance of a supplier invoice, restricted to the current company and the given
// creditor. An invoice that does not match gives zero, so Valida then refuses any amount applied
// to it.
Currency GuardadoFinActivo::SaldoFactura(int idFactura, int idAcreedor) {
    if (idFactura <= 0) return {};
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f AND idempresa = :e AND "
                                   "idcuentacontable = :a AND tipofactura = 'Proveedor'"));
    q.bind(QStringLiteral("f"), idFactura)
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("a"), idAcreedor);
    q.open();
    return q.eof() ? Currency() : q.field(QStringLiteral("saldoapagar")).asCurrency();
}

// Gathers the messages of every failed check instead of stopping at the first; an empty text
// passes. It also changes the object: Foco, Cuentas and FechaLinea are set here.
QString GuardadoFinActivo::Valida(const PagoFinActivo &c) {
    QString m;
    Foco.clear();
    const auto falla = [&](const QString &texto, const char *foco) {
        m += texto;
        // Only the first failure sets the control to focus, so the order of the checks decides
        // where the clerk is sent.
        if (Foco.isEmpty()) Foco = QString::fromLatin1(foco);
    };
    if (c.idBancoCuenta <= 0) falla(QStringLiteral("Debe seleccionar la cuenta de banco. "), "cbxNomBanco");
    if (c.idAcreedor <= 0) falla(QStringLiteral("Debe seleccionar una cuenta de acreedor. "), "cbxNomAcreedor");
    if (c.idFactura <= 0) falla(QStringLiteral("Debe seleccionar una activo disponible. "), "cbxNomFacActivo");
    if (!func->ValidaPeriodoAbierto(c.ejercicio, c.mes)) falla(func->MensajeError, "edtFechaCH");
    if (c.fecha.year() != c.ejercicio)
        falla(QStringLiteral("La fecha de la póliza no corresponde al ejercicio. "), "edtFechaCH");
    if (c.fecha.month() != c.mes) falla(QStringLiteral("La fecha del pago no corresponde al mes. "), "edtFechaCH");

    const DesgloseFinActivo &d = c.desglose;
    // One flag covers the breakdown and the lines, so several negative amounts yield a single
    // message.
    bool negativo = false;
    for (const Currency v :
         {d.valorActivo, d.capitalFin, d.anticipos, d.capital, d.intereses, d.comisiones, d.moras, d.iva, d.otros})
        negativo = negativo || v < Currency();
    for (const LineaFinActivo &l : c.lineas) negativo = negativo || l.cargo < Currency() || l.abono < Currency();
    if (negativo) falla(QStringLiteral("Los importes no pueden ser negativos. "), "pnlFinActivo");
    if (d.saldo() < Currency())
        falla(QStringLiteral("El saldo del financiamiento no debe quedar en negativo. "), "edtCapitalFin");
    if (d.aplicado() > Currency() && c.idAcreedor <= 0)
        falla(QStringLiteral("No está seleccionada la cuenta del acreedor. "), "cbxNomAcreedor");
    // The invoice's own balance bounds what the payment applies, whatever
    // "Capital Financiado" was typed as.
    if (d.aplicado() > Currency() && c.idFactura > 0 && d.aplicado() > SaldoFactura(c.idFactura, c.idAcreedor))
        falla(QStringLiteral("El importe aplicado al acreedor es mayor al saldo de la factura del activo. "),
              "edtCapital");

    // Looked up on each validation, so an account registered since the last attempt is found. The
    // result stays in the object for Guarda to post against.
    Cuentas = CuentasFinActivo::Busca();
    if (d.intereses > Currency() && Cuentas.intereses <= 0)
        falla(QStringLiteral("Falta de dar de alta la cuenta de Intereses Bancarios en GASTOS FINANCIEROS. "),
              "edtIntereses");
    if (d.comisiones > Currency() && Cuentas.comisiones <= 0)
        falla(QStringLiteral("Falta de dar de alta la cuenta de Comisiones bancarias en GASTOS ADMINISTRATIVOS. "),
              "edtComisiones");
    if ((d.moras > Currency() || d.otros > Currency()) && Cuentas.noDeducibles <= 0)
        falla(QStringLiteral("Falta de dar de alta la cuenta de Gastos No Deducibles en GASTOS NO DEDUCIBLES. "),
              "edtMoras");
    if (d.iva > Currency() && Cuentas.ivaPorRecuperar <= 0)
        falla(QStringLiteral("Falta de dar de alta la cuenta de IVA por Recuperar. "), "edtIVA");
    if (d.iva > Currency() && Cuentas.ivaRecuperado <= 0)
        falla(QStringLiteral("Falta de dar de alta la cuenta de IVA Recuperado. "), "edtIVA");

    bool hayImporte = false;
    // Ends up as the date of the last line, which Guarda uses for the cheque, the register row and
    // the number's month. Without lines it stays blank, but the check for amounts then refuses the
    // payment.
    FechaLinea = FechaSinCapturaFin;
    for (const LineaFinActivo &l : c.lineas) {
        // A blank date becomes 1 January 1900, so for ejercicio 2024 and mes 3 it raises the three
        // date messages together. Lines without an amount go through the date checks too.
        const QDate f = fechaVaciaFin(l.fecha) ? FechaSinCapturaFin : l.fecha;
        if (f <= FechaSinCapturaFin) falla(QStringLiteral("La fecha no es valida. "), "grdCargos");
        if (f.year() != c.ejercicio) falla(QStringLiteral("La fecha no corresponde al ejercicio. "), "grdCargos");
        if (f.month() != c.mes) falla(QStringLiteral("La fecha no corresponde al mes. "), "grdCargos");
        if (l.cargo > Currency() && l.descripcion.trimmed().isEmpty())
            falla(QStringLiteral("Debe seleccionar una descripción para el cargo. "), "grdCargos");
        if (l.abono > Currency() && l.descripcion.trimmed().isEmpty())
            falla(QStringLiteral("Debe seleccionar una descripción para el abono. "), "grdCargos");
        hayImporte = hayImporte || l.conImporte();
        FechaLinea = f;
    }
    if (!hayImporte) falla(QStringLiteral("No hay datos que guardar. "), "edtFecha");
    // The bank is paid the CARGOS column while the other movements follow
    // the breakdown: both must be the same amount or the entry would not
    // balance (a global charge with a breakdown typed apart).
    const Currency cargos = CalculoFinActivo::TotalCargos(c.lineas);
    if (hayImporte && cargos != d.total())
        falla(QStringLiteral("El total de CARGOS no coincide con el desglose del pago, verifique. "), "pnlFinActivo");
    // Checks the entry as the clerk sees it: the last row of the view must have equal cargo and
    // abono. An empty view is skipped, since it has no last row to read.
    const QVector<FilaVistaFinActivo> vista = CalculoFinActivo::Vista(d, c.nomAcreedor, c.bancoTexto);
    if (!vista.isEmpty() && vista.last().cargo != vista.last().abono)
        falla(QStringLiteral("Las sumas deben ser iguales, verifique los cargos y abonos. "), "grdConta");
    // A number typed by hand that the account already used; the number the
    // window proposed moves on by itself when another user took it.
    if (c.idBancoCuenta > 0 && c.numCheque > 0 && c.numCheque != c.numMostrado && numeradoFin(c.tipoCheque)) {
        QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM cheques WHERE numcheque = :n");
        const auto alcance = alcanceNumeroFin(c.idBancoCuenta, c.tipoCheque, c.fecha);
        // Each column name doubles as its parameter name, so the loop below can bind the values
        // from the same list. For a cheque this adds two conditions, for a transfer or card
        // payment four.
        for (const auto &[col, v] : alcance) sql += QStringLiteral(" AND %1 = :%1").arg(col);
        qv::db::Query q(func->Conexion(), sql);
        q.bind(QStringLiteral("n"), c.numCheque);
        for (const auto &[col, v] : alcance) q.bind(col, v);
        q.open();
        if (q.field(QStringLiteral("n")).asInt64() > 0)
            falla(QStringLiteral("El número %1 ya está registrado en la cuenta de banco. ").arg(c.numCheque),
                  "edtNumCheque");
    }
    return m;
}

// Writes the payment and returns true only after the commit; otherwise the reason is in Mensaje or
// Avisos. IDCheque and NumMovimiento are zeroed at the start and filled after the commit, so a
// failed attempt does not leave ids of a payment that was not saved.
bool GuardadoFinActivo::Guarda(PagoFinActivo &c) {
    Mensaje.clear();
    Avisos.clear();
    AvisoNumero.clear();
    IDCheque = NumMovimiento = 0;
    qv::payments::Pago p;
    p.IDBancoCuenta = c.idBancoCuenta;
    p.TipoMonedaBanco = QStringLiteral("Pesos");
    p.TipoCheque = c.tipoCheque;
    // Stays "Cheque" for transfers and card payments as well; the actual kind travels in
    // TipoCheque.
    p.FormaPago = QStringLiteral("Cheque");
    p.NumCheque = c.numCheque;
    p.FechaCaptura = p.FechaCheque = FechaLinea.startOfDay();
    p.Ejercicio = c.ejercicio;
    p.Mes = c.mes;
    p.Mes2Texto = QString::number(c.mes);
    // The bank pays the sum of the CARGOS column, which Valida has matched against the breakdown
    // that the routine posts.
    p.ImporteCheque = CalculoFinActivo::TotalCargos(c.lineas);
    p.Beneficiario = c.nomAcreedor.trimmed();
    if (p.ImporteCheque <= Currency()) {
        Mensaje = QStringLiteral("No hay cantidades para la transferencia. ");
        return false;
    }
    if (p.Beneficiario.isEmpty()) {
        Mensaje = QStringLiteral("No hay nombre de beneficiario, seleccione correctamente la cuenta de banco. ");
        return false;
    }
    try {
        qv::db::Transaction unidad(func->Conexion());
        func->MensajeError.clear();
        // The bank account needs a statement for this ejercicio and mes before the payment is
        // written; without a valid id nothing further is attempted.
        if (func->AltaEstadoCuenta(c.idBancoCuenta, c.ejercicio, c.mes, Currency(), Currency()) <= 0) {
            Mensaje = func->MensajeError + QStringLiteral(" No se encontró el estado de cuenta correspondiente. ");
            return false;
        }
        // A number left as proposed is asked for again inside the transaction: if 105 was shown
        // and is now taken, a later one is used. A number typed by hand is kept. FechaLinea gives
        // the same numbering month as c.fecha, because Valida ties both to ejercicio and mes.
        if (c.numMostrado > 0 && c.numCheque == c.numMostrado)
            p.NumCheque = int(qv::db::Numbering::proposed(func->Conexion(), QStringLiteral("cheques"),
                                                          QStringLiteral("numcheque"),
                                                          alcanceNumeroFin(c.idBancoCuenta, c.tipoCheque, FechaLinea),
                                                          c.numCheque, primerNumeroFin(c.idBancoCuenta, c.tipoCheque)));
        // The balance is read again within this transaction, so the register row starts from the
        // current figure and not from one kept since validation.
        RutinaFinActivo rutina(c, Cuentas, SaldoFactura(c.idFactura, c.idAcreedor), FechaLinea);
        qv::payments::GuardaPago g;
        if (!g.Guarda(p, {&rutina})) {
            Avisos = p.Avisos;
            Mensaje = p.Errores;
            // The general text is a last resort, used when the writer gave neither errors nor
            // notices.
            if (Mensaje.isEmpty() && Avisos.isEmpty()) Mensaje = QStringLiteral("Error al guardar los datos");
            return false;
        }
        unidad.commit();
    } catch (const qv::db::DbError &e) {
        Mensaje = e.text() + QStringLiteral(". ");
        return false;
    }
    // Copied from the Pago because the writer filled in the ids, and the number may differ from
    // the one in c.
    IDCheque = p.IDCheque;
    NumMovimiento = p.NumMovimiento;
    NumCheque = p.NumCheque;
    // Tells the user only when the proposed number was accepted as shown and another was saved in
    // its place.
    if (c.numMostrado > 0 && c.numCheque == c.numMostrado && NumCheque != c.numMostrado)
        AvisoNumero = qv::db::Numbering::takenNotice(
            c.numMostrado, NumCheque,
            c.tipoCheque == TipoChequeFin ? QStringLiteral("el cheque") : QStringLiteral("el pago"));
    return true;
}

// Refuses an id of zero or less before calling, and reports success only for a positive result.
bool GuardadoFinActivo::Elimina(int idCheque) {
    if (idCheque <= 0) return false;
    return func->EliminarCheque(idCheque) > 0;
}

// Id of the payment with this number in the account, period and kind; 0 when the search cannot be
// made or finds nothing.
int GuardadoFinActivo::Busca(const PagoFinActivo &c) {
    if (c.idBancoCuenta <= 0 || c.tipoCheque.isEmpty()) return 0;
    const int id = func->IDChequePorNumero(c.idBancoCuenta, c.numCheque, 0, c.ejercicio, c.mes, c.tipoCheque);
    return id > 0 ? id : 0;
}

// Loads the breakdown, invoice, creditor and bank lines of a saved payment. The join with cheques
// limits it to the current company, and the newest breakdown row is taken if there are several.
// When none is found it returns false with c untouched. Bank account, number and date are not
// filled in here.
bool GuardadoFinActivo::Consulta(int idCheque, PagoFinActivo &c) {
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT fa.idfactura, fa.valoractivo, fa.capitalfin, fa.anticipos, fa.capital, "
                                   "fa.intereses, fa.comisiones, fa.moras, fa.iva, fa.otros, f.numfactura, "
                                   "f.idcuentacontable, cc.nomcuentacontable FROM \"cheques fin activo\" fa "
                                   "JOIN cheques ch ON ch.idcheque = fa.idcheque JOIN facturas f ON f.idfactura = "
                                   "fa.idfactura LEFT JOIN \"catalogo cuentas contables\" cc ON cc.idcuentacontable = "
                                   "f.idcuentacontable WHERE fa.idcheque = :c AND ch.idempresa = :e "
                                   "ORDER BY fa.idchequefinactivo DESC LIMIT 1"));
    q.bind(QStringLiteral("c"), idCheque).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (q.eof()) return false;
    // Reads from the current row of q, so the amounts must be taken before q is closed.
    const auto importe = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asCurrency(); };
    c.idFactura = int(q.field(QStringLiteral("idfactura")).asInt64());
    c.numFactura = q.field(QStringLiteral("numfactura")).asInt64();
    c.idAcreedor = int(q.field(QStringLiteral("idcuentacontable")).asInt64());
    c.nomAcreedor = q.field(QStringLiteral("nomcuentacontable")).asString().trimmed();
    DesgloseFinActivo &d = c.desglose;
    d.valorActivo = importe("valoractivo");
    d.capitalFin = importe("capitalfin");
    d.anticipos = importe("anticipos");
    d.capital = importe("capital");
    d.intereses = importe("intereses");
    d.comisiones = importe("comisiones");
    d.moras = importe("moras");
    d.iva = importe("iva");
    d.otros = importe("otros");
    q.close();
    qv::db::Query l(func->Conexion(),
                    QStringLiteral("SELECT fecha, descripcion, cargo, abono FROM \"cheques polizas\" WHERE idcheque "
                                   "= :c ORDER BY idchequepoliza"));
    l.bind(QStringLiteral("c"), idCheque);
    // Emptied first so that lines already held in c do not mix with the saved ones, which are
    // added in the order of their ids.
    c.lineas.clear();
    for (l.open(); !l.eof(); l.next())
        c.lineas.append({l.field(QStringLiteral("fecha")).asDate(), l.field(QStringLiteral("descripcion")).asString(),
                         l.field(QStringLiteral("cargo")).asCurrency(), l.field(QStringLiteral("abono")).asCurrency()});
    return true;
}
