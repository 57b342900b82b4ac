/*
 * Saves a petty-cash fund or a driver settlement as one database transaction: the header, a detail
 * row per receipt or part of one, the ledger lines, and the debtor or creditor documents they
 * touch. Guarda checks the request, runs escribe on a working copy and hands that copy back only
 * after the commit. The header and the movement number come first because the detail rows and
 * ledger lines carry both. Receipts are then worked out in memory into Preparadas and written in
 * two batches, details before lines, since each line needs its detail's id. Steps report failure
 * by returning false, with the text gathered in Errores, and that false rolls the transaction
 * back.
 */
#include "payments/cajachica/GuardaCajaChica.h"

#include "data/CatalogoAdelantado.h"
#include "data/DetallesCajaChica.h"
#include "data/MovimientosContables.h"
#include "data/TdbmAdministrativo.h"
#include "payments/cajachica/Liquidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TextoPropio.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

using qv::Currency;

namespace qv::cajachica {

namespace {

// Tags a petty cash as a document and its ledger lines and vouchers. The SQL in PagadaConCheque
// and the number filter in escribe spell the same word out as literals, so a change here must be
// made there too.
const QString kCaja = QStringLiteral("Caja");
// TextoCajaChica looks for this exact text to reword it, so ordinario must tell it through this
// constant and not through a copy.
const char kISROtraTasa[] = "No se encontró la cuenta para este porcentaje de Retención del ISR";

// The number a header was stored under when it was left to the procedure
// (a number given is stored as given, or the header refused).
int numeroGuardado(int idCajaChica) {
    // The saving code calls this after the header is written, on the same connection, so it reads
    // the row inside the still open transaction.
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT numcajachica FROM \"caja chica\" WHERE idcajachica = :c"));
    q.bind(QStringLiteral("c"), idCajaChica);
    q.open();
    // A header that is not found gives 0 rather than an error.
    return q.eof() ? 0 : int(q.field(QStringLiteral("numcajachica")).asInt64());
}

}  // namespace

// What a save writes for its receipts, in the order the rows are written:
// each detail row with the receipt it is of (an index into the document's
// receipts) and the text told when it is refused; each ledger line with the
// detail whose id it carries and the texts told around the library's when it
// is refused.
struct GuardaCajaChica::Preparadas {
    // A receipt can yield several of these: an ordinary one gets a second row for its exempt part,
    // a freight one gets up to three.
    struct Detalle {
        Tfunc::ComprobanteGasto g;
        int recibo = 0;
        QString mensaje;
        // True on one row per receipt, the one whose new id goes back into idDetalle. The exempt
        // row of an ordinary receipt and the later parts of a freight one leave it false.
        bool delRecibo = false;  // the id the receipt keeps
    };
    // Holds an index instead of a database id because the lines are built before any detail row
    // has been written.
    struct Linea {
        Tfunc::MovimientoContable m;
        int recibo = 0;
        // Position in `detalles`. escribeRecibos turns it into the id through the list of ids,
        // which runs in the same order, so rows must not be reordered or removed once a line
        // refers to them.
        std::size_t detalle = 0;
        QString antes, despues;
    };
    std::vector<Detalle> detalles;
    std::vector<Linea> lineas;
    // What every ledger line of the save shares (worked out once: the date's
    // start of day alone costs a time-zone reading).
    Tfunc::MovimientoContable base;

    // Copies `base` and replaces just what differs between lines. `base` must be filled before the
    // first call, which lineas does ahead of its loop.
    Tfunc::MovimientoContable movimiento(const QString &tipo, int cuenta, qv::Currency importe, int idRFC,
                                         qv::Currency porcIVA, bool esExenta, const QString &documentoRef) const {
        Tfunc::MovimientoContable m = base;
        m.tipoMovimiento = tipo;
        m.idCuentaContable = cuenta;
        m.importe = importe;
        m.idRFC = idRFC;
        m.porcIVA = porcIVA;
        m.esExenta = esExenta;
        m.documentoRef = documentoRef;
        return m;
    }

    // Returns the index of the row just added, to be passed to linea for the ledger lines that
    // hang from it.
    std::size_t detalle(const Tfunc::ComprobanteGasto &g, int recibo, const QString &mensaje, bool delRecibo) {
        detalles.push_back({g, recibo, mensaje, delRecibo});
        return detalles.size() - 1;
    }
    // `antes` goes before the library's error text and `despues` after it, so a line can keep
    // either word order.
    void linea(Tfunc::MovimientoContable m, int recibo, std::size_t detalle, const QString &antes,
               const QString &despues = QString()) {
        lineas.push_back({std::move(m), recibo, detalle, antes, despues});
    }
};

// A subaccount is searched only when its parent account was found. Missing accounts are not
// reported here: the checks in Previa, recibo and saldoAlChofer refuse when they need one that is
// not positive.
CuentasCaja CuentasCaja::Busca() {
    CuentasCaja c;
    c.AcreedoresDiversos = func->IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
    if (c.AcreedoresDiversos > 0)
        c.CajasChicas = func->IDSubCuentaPorNomFijo(c.AcreedoresDiversos, QStringLiteral("CAJAS CHICAS"));
    c.ImpuestosPorPagar = func->IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR"));
    c.IEPSPorAcreditar = func->IDCuentaPorNomFijo(QStringLiteral("IEPS POR ACREDITAR"));
    if (c.IEPSPorAcreditar > 0) c.IEPS = func->IDSubCuentaPorNomFijo(c.IEPSPorAcreditar, QStringLiteral("IEPS"));
    c.GastosAdministrativos = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    if (c.GastosAdministrativos > 0)
        c.GasolinaExenta =
            func->IDSubCuentaPorNomFijo(c.GastosAdministrativos, QStringLiteral("Gasolina y aceites Exenta"));
    c.IVAPorRecuperar = func->IDCuentaPorNomFijo(QStringLiteral("IVA por Recuperar"));
    return c;
}

// Gives 0 without a query when there is no name or no parent account, and the callers treat 0 or
// less as not found.
int CuentasCaja::Retencion(const QString &nomFijo) const {
    if (nomFijo.isEmpty() || ImpuestosPorPagar <= 0) return 0;
    return func->IDSubCuentaPorNomFijo(ImpuestosPorPagar, nomFijo);
}

// March and number 12 give "Caja: 3 - 12". The month is part of the text because petty cash is
// numbered within each month.
QString GuardaCajaChica::DescripcionPoliza(const QDate &fecha, int numero) {
    return QStringLiteral("Caja: ") + QString::number(fecha.month()) + QStringLiteral(" - ") + QString::number(numero);
}

// Also chooses the voucher type of the ledger lines, so settlements and petty cash stay apart
// although both name "Caja" as their document.
QString GuardaCajaChica::TipoPoliza(const CajaChica &c) {
    return c.EsLiquidacion ? QStringLiteral("Liq") : kCaja;
}

// Settlement 7 reads "Liq: 7", without a month, because settlements are numbered per driver and
// not per month.
QString GuardaCajaChica::Descripcion(const CajaChica &c) {
    return c.EsLiquidacion ? QStringLiteral("Liq: ") + QString::number(c.NumCajaChica)
                           : DescripcionPoliza(c.Fecha, c.NumCajaChica);
}

// Answers true if either route has a cheque: the direct reimbursement, asked first, or the
// creditor document. An id of 0 or less is a fund not yet stored, which cannot have one.
bool GuardaCajaChica::PagadaConCheque(int idCajaChica) {
    if (idCajaChica <= 0) return false;
    if (func->DocumentoTieneCheque(QStringLiteral("Reembolso caja chica"), idCajaChica)) return true;
    // A settlement's balance is paid through its creditor document.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT COUNT(*) AS n FROM \"acreedores diversos registro\" r JOIN \"acreedores "
                                   "diversos\" a ON a.idacreedordiverso = r.idacreedordiverso WHERE a.documento = "
                                   "'Caja' AND a.iddocumento = :c AND a.idempresa = :e AND r.idcheque > 0 AND "
                                   "r.estadoregistro <> 'Cancelado'"));
    // The query is limited to the current company, and cancelled register rows do not count, so
    // cancelling the cheque's row makes the fund editable again as far as this part is concerned.
    q.bind(QStringLiteral("c"), idCajaChica).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    return q.field(QStringLiteral("n")).asInt64() > 0;
}

// An empty answer means the save may go on. The petty-cash account is demanded for settlements as
// well, as Guarda calls this before the two kinds part ways.
QString GuardaCajaChica::Previa(const CajaChica &c, const CuentasCaja &cuentas) const {
    if (cuentas.CajasChicas <= 0) return QStringLiteral("Falta la cuenta de Cajas Chicas en el catálogo");
    if (PagadaConCheque(c.IDCajaChica))
        return QStringLiteral("No se puede modificar la caja chica seleccionada, tiene cheque(s) relacionado(s)");
    return {};
}

// Appends instead of replacing, so text set earlier, such as the "Error al guardar: " that lineas
// starts with, stays in front of the message.
void GuardaCajaChica::falla(const QString &mensaje) {
    HayError = true;
    Errores += mensaje;
}

// Returns true only after the commit. On false `c` is as the caller passed it, with the reason in
// Errores, so the window can correct the data and try again with the same record.
bool GuardaCajaChica::Guarda(CajaChica &c, const CuentasCaja &cuentas) {
    HayError = false;
    // The withholding accounts are remembered for one save only, so an account added to the
    // catalogue between two saves is found by the second.
    retenciones_.clear();
    Errores.clear();
    NumMovimiento = 0;
    NumGuardado = 0;
    const QString previa = Previa(c, cuentas);
    if (!previa.isEmpty()) {
        falla(previa);
        return false;
    }
    // The window's record changes only once the unit has committed.
    CajaChica trabajo = c;
    try {
        // Declared outside the inner block so that it outlives the pipeline: the queued writes are
        // dealt with before the transaction is rolled back or destroyed.
        qv::db::Transaction unidad(func->Conexion());
        bool escrita = false;
        {
            // Writes whose answers the save does not read go with its next
            // wait (the last ones with the COMMIT); a refusal among them
            // surfaces there with its own step's message.
            qv::db::Pipeline envio(func->Conexion());
            // False here is a refusal already put into words by the step that found it. Database
            // errors arrive as exceptions instead and go to the catch below.
            escrita = escribe(trabajo, cuentas);
            // The commit has to stay inside the pipeline's block, as the last queued writes travel
            // with it and their refusals surface at this call.
            if (escrita) unidad.commit();
        }
        if (!escrita) {
            unidad.rollback();
            return false;
        }
    } catch (const std::exception &e) {
        // A refusal that surfaces at the commit is told alone, because escribe has cleared Errores
        // by then. One thrown while the receipts are being written follows the "Error al guardar:
        // " prefix.
        falla(QString::fromUtf8(e.what()));
        return false;
    }
    // Carries the new ids, the final number and any receipt numbers taken during the save back to
    // the window's record.
    c = trabajo;
    NumGuardado = c.NumCajaChica;
    return true;
}

// Every receipt not yet stored, with its ledger lines, in grid order: each
// receipt's records worked out and checked first, then every detail row in
// one call and every ledger line in another (a few statements for the whole
// settlement instead of a round trip per row).
bool GuardaCajaChica::lineas(CajaChica &c, const CuentasCaja &cuentas) {
    // Set in advance, so whatever fails while the receipts are handled reads as "Error al guardar:
    // ..." and ends in "Fila: n". The callers clear it once the whole save has gone through.
    Errores = QStringLiteral("Error al guardar: ");
    Preparadas p;
    // Takes the header's id, its number and NumMovimiento as they stand now, so those must be
    // settled before lineas is called. The blank type, account and amount are filled in line by
    // line.
    p.base = movimientoDe(c, QString(), 0, Currency(), 0, Currency(), false, QString());
    for (int i = 0; i < c.Recibos.size(); ++i) {
        const ReciboCaja &r = c.Recibos[i];
        // Stored receipts are left alone, which lets a second save from the same window add just
        // the new rows. Rows with no positive total are skipped without a message.
        if (r.guardado() || r.total <= Currency()) continue;
        // The first receipt refused stops the save before any detail or ledger line of the batch
        // is sent. The grid row is told counting from 1.
        if (!recibo(c, i, cuentas, p)) {
            Errores += QStringLiteral("Fila: ") + QString::number(i + 1);
            return false;
        }
    }
    return escribeRecibos(c, p);
}

// A petty cash takes one of four ways: new, stored against debtors (refused), opened for
// modification, or saved earlier by this same window. Those that go on meet again below with a
// header id and a movement number, which the receipts need.
bool GuardaCajaChica::escribe(CajaChica &c, const CuentasCaja &cuentas) {
    if (c.EsLiquidacion) return escribeLiquidacion(c, cuentas);
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    const QDateTime fecha = c.Fecha.startOfDay();
    const TotalesCaja t = SumaCaja(c.Recibos);
    // Cleared because its text is joined to the messages below, and a leftover from an earlier
    // call would show up in them.
    func->MensajeError.clear();
    if (c.IDCajaChica < 1) {
        Tfunc::ImportesCaja im;
        im.importe = im.subtotal = t.subtotal;
        im.iva = t.iva;
        im.subtotalAntRet = t.subtotalAntRet;
        im.retIVA = t.retIVA;
        im.retISR = t.retISR;
        im.total = t.total;
        im.ieps = t.ieps;
        // A number another user took meanwhile gives way to the month's next,
        // chosen before the header is written: a refused call ends the unit.
        const qint64 numero = c.NumCajaChica > 0
                                  ? qv::db::Numbering::proposed(func->Conexion(), QStringLiteral("caja chica"),
                                                                QStringLiteral("numcajachica"),
                                                                {{QStringLiteral("idempresa"), dbm.IDEmpresa},
                                                                 {QStringLiteral("tipocaja"), QStringLiteral("Caja")},
                                                                 {QStringLiteral("ejercicio"), fecha.date().year()},
                                                                 {QStringLiteral("mes"), fecha.date().month()}},
                                                                c.NumCajaChica)
                                  : 0;
        // A number of 0 leaves the numbering to the procedure, and numeroGuardado then reads back
        // what it chose.
        const int id = func->AltaCajaChica(dbm.IDEmpresa, dbm.IDSucursal, int(numero), 0, fecha, im);
        if (id < 1) {
            falla(func->MensajeError + QStringLiteral(" No se registró correctamente la caja chica. "));
            return false;
        }
        c.IDCajaChica = id;
        c.NumCajaChica = numero > 0 ? int(numero) : numeroGuardado(id);
        // One movement number is shared by the credit of the fund and the lines of its receipts,
        // which ties them together in the ledger.
        NumMovimiento = func->SiguienteNumMovimiento();
        // Charged to sundry debtors, the expenses are credited to them below
        // instead of to "CAJAS CHICAS".
        if (!c.ADeudores && !linea(c, QStringLiteral("Abono"), cuentas.CajasChicas, t.total, 0, 0)) {
            falla(func->MensajeError + QStringLiteral("No se registró correctamente la caja chica"));
            return false;
        }
    } else if (c.ADeudores) {
        // Stored, it is only shown: never saved again.
        falla(QStringLiteral("No se puede modificar la caja chica seleccionada"));
        return false;
    } else if (c.EsModificacion) {
        // Date and number are sent only when they differ from what was consulted, and the number
        // is not tried once the date has been refused.
        if (c.Fecha != c.FechaConsulta &&
            func->ModCajaChica(c.IDCajaChica, QStringLiteral("FECHA"), c.NumCajaChica, fecha, c.ImporteReembolso) < 1)
            falla(func->MensajeError + QStringLiteral("No se modificó correctamente la fecha de la caja chica. "));
        if (!HayError && c.NumCajaChica != c.NumCajaConsulta &&
            func->ModCajaChica(c.IDCajaChica, QStringLiteral("NUMERO"), c.NumCajaChica, fecha, c.ImporteReembolso) < 1)
            falla(func->MensajeError + QStringLiteral("No se modificó correctamente el número de la caja chica. "));
        if (HayError) {
            if (Errores.trimmed().isEmpty()) Errores = QStringLiteral("Error al modificar la caja");
            return false;
        }
        // The lines added by a modification join the movement the fund already has instead of
        // opening another.
        NumMovimiento = func->NumMovimientoCaja(c.IDCajaChica);
    } else {
        // Stored by an earlier save of this window: its credit follows the
        // new total, and the answer is the reimbursement's movement.
        const int r = func->ModCajaChica(c.IDCajaChica, QStringLiteral("TOTAL"), c.NumCajaChica, fecha, t.total);
        if (r < 1) {
            falla(QStringLiteral("No se modificó correctamente la caja chica"));
            return false;
        }
        // A positive answer is the movement number itself and not a count of rows, so it is kept
        // for the new lines.
        NumMovimiento = r;
    }
    // Second chance for the ways above that ended without a number: the movement is looked up by
    // the fund's id before giving up.
    if (NumMovimiento < 1) NumMovimiento = func->NumMovimientoCaja(c.IDCajaChica);
    if (NumMovimiento < 1) {
        falla(QStringLiteral("No se pudo obtener un número para el movimiento de contabilidad. "));
        return false;
    }
    // Must follow the block above: the prepared lines copy the fund's id and number and
    // NumMovimiento.
    if (!lineas(c, cuentas)) return false;
    // Gives the credit side of a fund charged to debtors, for which the credit to the petty-cash
    // account was skipped above.
    if (c.ADeudores && !aplicaDeudores(c, t.total)) return false;
    if (c.EsModificacion &&
        func->ModCajaChica(c.IDCajaChica, QStringLiteral("TOTALES"), c.NumCajaChica, fecha, c.ImporteReembolso) < 1) {
        falla(func->MensajeError + QStringLiteral("No se actualizó correctamente la caja chica"));
        return false;
    }
    // Drops the "Error al guardar: " that lineas left, so a successful save ends with no error
    // text.
    Errores.clear();
    return true;
}

// A driver settlement: a stored one is removed first (it is saved again whole
// under the same number, so a failure keeps it as it was), then the header
// numbered per driver, every receipt, each advance applied to the open
// documents of its subaccount and the balance owed to the driver.
bool GuardaCajaChica::escribeLiquidacion(CajaChica &c, const CuentasCaja &cuentas) {
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    func->MensajeError.clear();
    if (c.IDCajaChica > 0) {
        // The removal belongs to the same transaction as the new rows, so a later failure rolls it
        // back as well.
        if (func->EliminarCajaChica(c.IDCajaChica) < 1) {
            falla(func->MensajeError + QStringLiteral(" No se limpiaron los registros anteriores correctamente"));
            return false;
        }
        c.IDCajaChica = 0;
        // The ids named rows that have just been removed. This is the working copy, so the window
        // keeps the old ids if the save fails.
        for (ReciboCaja &r : c.Recibos) r.idCajaChica = r.idDetalle = 0;
    }
    const TotalesCaja t = SumaCaja(c.Recibos);
    Tfunc::ImportesCaja im;
    im.importe = im.subtotal = t.subtotal;
    im.iva = t.iva;
    im.subtotalAntRet = t.subtotalAntRet;
    im.retIVA = t.retIVA;
    im.retISR = t.retISR;
    im.total = t.total;
    im.ieps = t.ieps;
    // The filter has no year or month, so a driver's settlements share one running series in the
    // company, unlike petty cash, which is filtered by year and month.
    const qint64 numero =
        qv::db::Numbering::proposed(func->Conexion(), QStringLiteral("caja chica"), QStringLiteral("numcajachica"),
                                    {{QStringLiteral("idempresa"), dbm.IDEmpresa},
                                     {QStringLiteral("tipocaja"), QStringLiteral("Liq")},
                                     {QStringLiteral("idchofer"), c.IDChofer}},
                                    c.NumCajaChica);
    // The movement's number goes in the header's wait.
    const qv::db::Numbering::Queued numMovimiento =
        qv::db::Numbering::queueNext(func->Conexion(), QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
    // Comes after the number was chosen and the movement number queued, so one wait serves both
    // the header and the movement number.
    const int id = func->AltaCajaLiq(dbm.IDEmpresa, dbm.IDSucursal, int(numero), c.IDChofer, c.Fecha.startOfDay(), im);
    if (id < 1) {
        falla(func->MensajeError + QStringLiteral(" No se registró correctamente la caja chica. "));
        return false;
    }
    c.IDCajaChica = id;
    c.NumCajaChica = numero > 0 ? int(numero) : numeroGuardado(id);
    // The queued number can be read only once answered. If nothing so far has brought the answer
    // in, finishing the pipeline forces it.
    if (!numMovimiento.answered()) qv::db::Pipeline(func->Conexion()).finish();
    NumMovimiento = int(numMovimiento.value());
    if (NumMovimiento < 1) {
        falla(QStringLiteral("No se pudo obtener un número para el movimiento de contabilidad. "));
        return false;
    }
    if (!lineas(c, cuentas)) return false;
    // The balance that remains once the advances are set against the receipts' total. Negative is
    // refused, zero needs no further document, and positive becomes a debt to the driver.
    const Currency saldo = CalculaLiquidacion(t.total, c.Anticipos).saldoCargo;
    if (saldo < Currency()) {
        falla(
            QStringLiteral("No debe haber saldo negativo de la liquidación, favor de aplicar solo los anticipos "
                           "necesarios para saldar la liquidación. "));
        // The receipts have been sent by this point, and returning false makes Guarda roll them
        // back together with the removal of the earlier settlement.
        return false;
    }
    for (const AnticipoCaja &a : c.Anticipos) {
        // Rows with no amount are passed over before the account check, so an empty advance row
        // needs no account.
        if (a.importe <= Currency()) continue;
        if (a.idSubCta <= 0) {
            falla(QStringLiteral("No está seleccionada la cuenta de anticipo. (") + a.nombre + QStringLiteral("). "));
            return false;
        }
        // Each advance credits its own debtor subaccount. Together with the balance credited to
        // the driver below, these are the credits that answer the receipts' charges.
        if (!aplicaAnticipo(c, a)) return false;
    }
    if (saldo > Currency() && !saldoAlChofer(c, cuentas, saldo)) return false;
    Errores.clear();
    return true;
}

// Petty cash charged to sundry debtors: each row pays its debtor's open
// documents, and together they take the whole expense.
bool GuardaCajaChica::aplicaDeudores(const CajaChica &c, Currency total) {
    // The sum has to match to the cent: a total of 1,500.00 is met by rows of 1,000.00 and 500.00,
    // while 1,499.99 is refused. Without a match the charges and credits of the movement would
    // differ.
    Currency aplicado;
    for (const AnticipoCaja &a : c.Anticipos) aplicado += a.importe;
    if (aplicado != total) {
        falla(QStringLiteral("Se debe aplicar el total de la caja a una subcuenta de Deudores Diversos. "));
        return false;
    }
    for (const AnticipoCaja &a : c.Anticipos) {
        if (a.importe <= Currency()) continue;
        if (a.idSubCta <= 0) {
            falla(QStringLiteral("No está seleccionada la cuenta de anticipo. (") + a.nombre + QStringLiteral("). "));
            return false;
        }
        // Even with the sums equal this can refuse, when one debtor's open documents owe less than
        // the amount set on that row.
        if (!aplicaAnticipo(c, a)) return false;
    }
    return true;
}

// The advance pays the subaccount's open documents, oldest first.  More
// than they owe is refused: the abonos would fall short of the expenses.
bool GuardaCajaChica::aplicaAnticipo(const CajaChica &c, const AnticipoCaja &a) {
    // An open document and what it still owes. An advance of 500 against documents of 300 and 400
    // pays 300 and then 200. One of 800 pays both and has 100 left over, which refuses the save.
    struct Abierto {
        int id = 0;
        Currency saldo;
    };
    QVector<Abierto> abiertos;
    {
        // The list is read to its end inside its own block, so the query is gone before the loop
        // below starts to write. The id in the ordering settles documents of the same date.
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT iddeudordiverso, saldoapagar FROM vista_deudores_diversos WHERE "
                                       "idcuentacontable = :s AND idempresa = :e AND idsucursal = :b AND estado = "
                                       "'Activo' AND saldoapagar > 0 ORDER BY fecha, iddeudordiverso"));
        q.bind(QStringLiteral("s"), a.idSubCta)
            .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("b"), dbmAdministrativo->IDSucursal);
        for (q.open(); !q.eof(); q.next())
            abiertos.push_back({int(q.field(QStringLiteral("iddeudordiverso")).asInt64()),
                                q.field(QStringLiteral("saldoapagar")).asCurrency()});
    }
    const QDateTime fecha = c.Fecha.startOfDay();
    Currency resta = a.importe;
    for (const Abierto &d : abiertos) {
        if (resta <= Currency()) break;
        // Never more than the document owes nor more than what is left of the advance, so no
        // document goes below zero.
        const Currency aplicado = std::min(resta, d.saldo);
        func->MensajeError.clear();
        // Each payment is entered twice, in the debtor document's register and in the fund's, the
        // latter with the document's id. The second is not tried if the first is refused.
        if (func->AltaDeudoresDiversosRegistro(d.id, fecha, QStringLiteral("Abono"), kCaja, aplicado, 0, 0, 0,
                                               c.IDCajaChica) < 1 ||
            func->AltaCajaChicaRegistro(c.IDCajaChica, fecha, QStringLiteral("Pendiente de Pago"),
                                        QStringLiteral("Abono"), QStringLiteral("Deudor Div"), aplicado, Currency(),
                                        Currency(), Currency(), 0, 0, d.id) < 1) {
            falla(func->MensajeError + QStringLiteral(". "));
            return false;
        }
        // The ledger credit goes to the debtor's subaccount for the same amount, with the fund as
        // its document and the debtor document as its reference. movimiento words its own failure,
        // so nothing is added here.
        if (!movimiento(c, QStringLiteral("Abono"), a.idSubCta, aplicado, kCaja, c.IDCajaChica,
                        QStringLiteral("Pres Otros"), d.id))
            return false;
        resta -= aplicado;
    }
    // Found out only after the payments were written, and the rollback in Guarda takes them back.
    if (resta > Currency()) {
        falla(QStringLiteral("El anticipo de ") + a.nombre.trimmed() +
              QStringLiteral(" es mayor al saldo de sus documentos. "));
        return false;
    }
    return true;
}

// What the company still owes the driver: a sundry-creditor document on his
// subaccount (the one bound to him by an earlier settlement or by hand when
// the caller names none; created and bound to him here when he has none),
// its register row and its abono.
bool GuardaCajaChica::saldoAlChofer(CajaChica &c, const CuentasCaja &cuentas, Currency saldo) {
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    func->MensajeError.clear();
    // A subaccount chosen by the caller is used as it is, without looking for the driver's own or
    // needing the parent account.
    if (c.IDCuentaAcreedor < 1) {
        if (cuentas.AcreedoresDiversos < 1) {
            falla(QStringLiteral("No se encuentra la cuenta de mayor de Acreedores diversos. "));
            return false;
        }
        // A negative answer is turned into 0, so it is taken as no subaccount found and leads to
        // creating one.
        c.IDCuentaAcreedor = std::max(0, func->IDSubCuentaChofer(c.IDChofer, QStringLiteral("ACREEDORES DIVERSOS")));
    }
    if (c.IDCuentaAcreedor < 1) {
        const int sub =
            func->AltaSubCtas(cuentas.AcreedoresDiversos, 0, c.NomChofer.trimmed(), false, false, false, false);
        if (sub < 1) {
            falla(func->MensajeError + QStringLiteral(" No existe una cuenta de Acreedores diversos para el chofer. "));
            return false;
        }
        // Without this link the next settlement would not find the subaccount through
        // IDSubCuentaChofer and would create another for the same driver.
        if (func->AltaCuentasEntidades(sub, c.IDChofer, QStringLiteral("CHOFER")) < 1) {
            falla(QStringLiteral("No se asoció la cuenta de Acreedores diversos al chofer. "));
            return false;
        }
        c.IDCuentaAcreedor = sub;
    }
    const QDateTime fecha = c.Fecha.startOfDay();
    // The chart's read of the subaccount goes in the document's wait, and
    // the abono, checked against it, with the unit's COMMIT.
    const qv::data::CatalogoAdelantado catalogo(func->Conexion(), dbm.IDEmpresa, {qint64(c.IDCuentaAcreedor)});
    // The creditor document is made for the balance alone and names the settlement as its origin.
    // PagadaConCheque later follows that link to find a cheque paid to the driver.
    const int acreedor = func->AltaAcreedoresDiversos(dbm.IDEmpresa, dbm.IDSucursal, c.IDCuentaAcreedor, 0, 0,
                                                      c.Fecha.year(), c.Fecha.month(), fecha, saldo, dbm.NomUsuario, 0,
                                                      c.IDCajaChica, kCaja, 0, qv::Rate(), Currency(), 0);
    // The register row needs the document's id, so it is written second, and it is skipped if the
    // document was refused.
    if (acreedor < 1 || func->AltaCajaChicaRegistro(c.IDCajaChica, fecha, QStringLiteral("Pendiente de Pago"),
                                                    QStringLiteral("Abono"), QStringLiteral("Acreed Div"), saldo,
                                                    Currency(), Currency(), Currency(), 0, 0, acreedor) < 1) {
        falla(func->MensajeError + QStringLiteral(". "));
        return false;
    }
    // Starts from the fields shared with the receipts' lines, then turns them round: the creditor
    // document becomes the line's document and the settlement its reference.
    Tfunc::MovimientoContable m =
        movimientoDe(c, QStringLiteral("Abono"), c.IDCuentaAcreedor, saldo, 0, Currency(), false, kCaja);
    m.idDocumento = acreedor;
    m.documento = QStringLiteral("Pres ext");
    m.idDocumentoRef = c.IDCajaChica;
    // movimientoDe marks its lines as belonging to a detail row, and this one belongs to none.
    m.documentoDet.clear();
    func->MensajeError.clear();
    if (qv::data::altaContabilidadMovimientos(dbm.IDEmpresa, {m}) > 0) return true;
    falla(func->MensajeError + QStringLiteral(". "));
    return false;
}

// Checks what both kinds of receipt need, then hands over to ordinario or flete to work out the
// records. It writes nothing to the receipt tables, so a refusal here costs no inserted rows.
bool GuardaCajaChica::recibo(CajaChica &c, int i, const CuentasCaja &cuentas, Preparadas &p) {
    ReciboCaja &r = c.Recibos[i];
    // Grid rows are told to the user from 1, while `i` counts from 0.
    const int fila = i + 1;
    const QString n = QString::number(fila);
    const QStringList ret = RevisaRetencionesCaja(r, fila, dbmAdministrativo->TipoPersona);
    if (!ret.isEmpty()) {
        falla(ret.join(QLatin1Char(' ')) + QLatin1Char(' '));
        return false;
    }
    if (r.idCuenta <= 0) {
        falla(QStringLiteral("Faltan cuenta(s), fila: ") + n + QLatin1Char(' '));
        return false;
    }
    // Tax can only be claimed against a supplier, so a receipt with IVA needs its RFC, freight
    // receipts included.
    if (r.iva > Currency() && r.idRFC <= 0) {
        falla(QStringLiteral("Faltan rfc(s), si hay iva debe indicar el RFC, fila: ") + n + QLatin1Char(' '));
        return false;
    }
    // Freight is let through because flete charges its IVA to idCtaIVAFlete instead of this
    // account.
    if (r.iva > Currency() && r.idCuentaIVA <= 0 && !r.flete) {
        falla(QStringLiteral("Falta seleccionar la cuenta de IVA, fila: ") + n + QLatin1Char(' '));
        return false;
    }
    if (r.ieps > Currency() && cuentas.IEPS <= 0 && !r.flete) {
        falla(QStringLiteral("No se encuentra la subcuenta de IEPS, fila: ") + n + QLatin1Char(' '));
        return false;
    }
    return r.flete ? flete(c, i, cuentas, p) : ordinario(c, i, cuentas, p);
}

// Writes one ledger line at once, outside the batch, and returns only success or failure: the
// caller adds the message. escribe uses it for the credit to the petty-cash account, which has no
// detail row, and then the detail tag is left blank.
bool GuardaCajaChica::linea(const CajaChica &c, const QString &tipo, int cuenta, Currency importe, int idRFC,
                            int idDetalle, Currency porcIVA, bool esExenta, const QString &documentoRef) {
    const QDateTime fecha = c.Fecha.startOfDay();
    const int r =
        func->AltaContabilidad(dbmAdministrativo->IDEmpresa, NumMovimiento, tipo, cuenta, importe, c.IDCajaChica, kCaja,
                               0, documentoRef, TipoPoliza(c), c.NumCajaChica, fecha, c.Fecha.year(), c.Fecha.month(),
                               idRFC, Descripcion(c), porcIVA, esExenta, QString(), QString(), 0, 0, 0, QString(),
                               qv::Rate(), idDetalle > 0 ? kCaja : QString(), idDetalle, QString(), 0);
    return r > 0;
}

// A movement of a settlement outside its receipts (an advance applied, the
// balance owed to the driver).
bool GuardaCajaChica::movimiento(const CajaChica &c, const QString &tipo, int cuenta, Currency importe,
                                 const QString &documento, int idDocumento, const QString &documentoRef,
                                 int idDocumentoRef) {
    // Unlike linea, it puts the failure into Errores itself and takes the document and its
    // reference from the caller. It carries no RFC, IVA rate or detail row.
    const int r =
        func->AltaContabilidad(dbmAdministrativo->IDEmpresa, NumMovimiento, tipo, cuenta, importe, idDocumento,
                               documento, idDocumentoRef, documentoRef, TipoPoliza(c), c.NumCajaChica,
                               c.Fecha.startOfDay(), c.Fecha.year(), c.Fecha.month(), 0, Descripcion(c), Currency(),
                               false, QString(), QString(), 0, 0, 0, QString(), qv::Rate(), QString(), 0, QString(), 0);
    if (r > 0) return true;
    falla(func->MensajeError + QStringLiteral(". "));
    return false;
}

// Builds in memory the same kind of line that linea writes directly, for use in a batch. It reads
// NumMovimiento and the fund's id and number at the time of the call, so later changes to them do
// not reach a line already built.
Tfunc::MovimientoContable GuardaCajaChica::movimientoDe(const CajaChica &c, const QString &tipo, int cuenta,
                                                        Currency importe, int idRFC, Currency porcIVA, bool esExenta,
                                                        const QString &documentoRef) const {
    Tfunc::MovimientoContable m;
    m.idEmpresa = dbmAdministrativo->IDEmpresa;
    m.numMovimiento = NumMovimiento;
    m.tipoMovimiento = tipo;
    m.idCuentaContable = cuenta;
    m.importe = importe;
    m.idDocumento = c.IDCajaChica;
    m.documento = kCaja;
    m.documentoRef = documentoRef;
    m.tipoPoliza = TipoPoliza(c);
    m.numPoliza = c.NumCajaChica;
    m.fecha = c.Fecha.startOfDay();
    m.ejercicio = c.Fecha.year();
    m.mes = c.Fecha.month();
    m.idRFC = idRFC;
    m.descripcion = Descripcion(c);
    m.porcIVA = porcIVA;
    m.esExenta = esExenta;
    // Each line names the receipt's detail row once it is written.
    m.documentoDet = kCaja;
    return m;
}

// Looks an account up once per save and name, however many receipts use it. A name not found is
// remembered too, as whatever Retencion answered.
int GuardaCajaChica::retencion(const CuentasCaja &cuentas, const QString &nomFijo) {
    auto it = retenciones_.constFind(nomFijo);
    if (it == retenciones_.constEnd()) it = retenciones_.insert(nomFijo, cuentas.Retencion(nomFijo));
    return *it;
}

// Writes the prepared rows in two calls, details and then lines, and marks the receipts as
// belonging to the fund after both have been accepted. On a refusal it names the grid row if the
// library tells which record it was.
bool GuardaCajaChica::escribeRecibos(CajaChica &c, Preparadas &p) {
    // Ledger lines are always added with a detail row, so no details means there is nothing to
    // write, as when each receipt was already stored.
    if (p.detalles.empty()) return true;
    std::vector<Tfunc::ComprobanteGasto> detalles;
    detalles.reserve(p.detalles.size());
    for (const Preparadas::Detalle &d : p.detalles) detalles.push_back(d.g);
    // The chart's read of the lines' accounts goes in the details' wait; the
    // lines, checked against it, go with the save's next wait.
    std::optional<qv::data::CatalogoAdelantado> catalogo;
    // An optional, so that the advance reading starts before the details are sent and the object
    // stays alive until the lines have been handed over.
    if (!p.lineas.empty()) {
        std::vector<qint64> cuentas;
        cuentas.reserve(p.lineas.size());
        for (const Preparadas::Linea &l : p.lineas) cuentas.push_back(l.m.idCuentaContable);
        catalogo.emplace(func->Conexion(), dbmAdministrativo->IDEmpresa, cuentas);
    }
    std::vector<int> ids;
    int rechazada = 0;
    func->MensajeError.clear();
    // A list of ids of another length counts as a failure, since ids[k] must be the id of detail k
    // in the code below.
    if (qv::data::altaCajaChicaDetalles(detalles, ids, &rechazada) < 1 || ids.size() != detalles.size()) {
        // A refusal of no detail of its own names none.
        const std::optional<std::size_t> k = qv::data::indiceRechazado(rechazada, p.detalles.size());
        if (!k) {
            falla(func->MensajeError);
            return false;
        }
        const Preparadas::Detalle &d = p.detalles[*k];
        // The library's reason comes first and the row's own text after it. Errores may already
        // hold the prefix from lineas.
        falla(func->MensajeError + d.mensaje);
        Errores += QStringLiteral("Fila: ") + QString::number(d.recibo + 1);
        return false;
    }
    // Of the rows a receipt produced, just the marked one gives it its id, and the others would
    // otherwise overwrite it.
    for (std::size_t k = 0; k < p.detalles.size(); ++k)
        if (p.detalles[k].delRecibo) c.Recibos[p.detalles[k].recibo].idDetalle = ids[k];
    if (!p.lineas.empty()) {
        std::vector<Tfunc::MovimientoContable> movimientos;
        movimientos.reserve(p.lineas.size());
        for (const Preparadas::Linea &l : p.lineas) {
            Tfunc::MovimientoContable m = l.m;
            // Changes the index kept since the line was built into the id the database gave. A
            // detail with several lines gives the same id to each of them.
            m.idDocumentoDet = ids[l.detalle];
            movimientos.push_back(std::move(m));
        }
        int rechazado = 0;
        func->MensajeError.clear();
        if (qv::data::altaContabilidadMovimientos(dbmAdministrativo->IDEmpresa, movimientos, &rechazado) <= 0) {
            // A refusal of no line of its own names none.
            const std::optional<std::size_t> k = qv::data::indiceRechazado(rechazado, p.lineas.size());
            if (!k) {
                falla(func->MensajeError);
                return false;
            }
            const Preparadas::Linea &l = p.lineas[*k];
            // One of the two texts is usually blank: charges put theirs before the library's
            // reason, withholding credits after it.
            falla(l.antes + func->MensajeError + l.despues);
            Errores += QStringLiteral("Fila: ") + QString::number(l.recibo + 1);
            return false;
        }
    }
    // Receipts with several details are set more than once to the same value, which does no harm.
    // It is the working copy that changes here, and the window sees it after the commit.
    for (const Preparadas::Detalle &d : p.detalles) c.Recibos[d.recibo].idCajaChica = c.IDCajaChica;
    return true;
}

namespace {

// Fills what the detail rows of a receipt have in common. It can change the receipt, so it is
// called once per receipt and the result copied for each part.
Tfunc::ComprobanteGasto comprobanteBase(const CajaChica &c, ReciboCaja &r) {
    Tfunc::ComprobanteGasto g;
    QString serie;
    int numero = 0;
    CalculoGasto::SeparaNumFactura(r.numFactura.trimmed(), serie, numero);
    // A number the program proposed is exchanged for one taken now, and the receipt's text
    // follows: series A with 16 taken becomes "A16". Clearing the mark keeps a number from being
    // taken twice for the same receipt within the record.
    if (r.numeroPropuesto) {
        numero = NumeroReciboTomado(numero);
        r.numFactura = serie + QString::number(numero);
        r.numeroPropuesto = false;
    }
    g.idDocumento = c.IDCajaChica;
    g.numFactura = numero;
    g.serie = serie;
    // Number 16 with expense type "Papelería" gives "Pago fac 16 de Papelería", and a blank type
    // leaves just "Pago fac 16".
    g.descripcion = r.tipoGasto.trimmed().isEmpty()
                        ? QStringLiteral("Pago fac ") + QString::number(numero)
                        : QStringLiteral("Pago fac ") + QString::number(numero) + QStringLiteral(" de ") + r.tipoGasto;
    g.idRFC = r.idRFC;
    g.idCuentaContable = r.idCuenta;
    g.uuid = r.uuid.trimmed();
    g.esFactura = false;
    return g;
}

// For rows with no tax or withholding of their own, where the amount, both subtotals and the total
// are the same figure.
void soloImporte(Tfunc::ComprobanteGasto &g, Currency importe) {
    g.importe = g.subtotal = g.subtotalAntRet = g.total = importe;
}

}  // namespace

// Works out an expense receipt: its detail row, a second one if part of it is exempt, and the
// lines that charge expense, IVA and IEPS and credit the withholdings. The accounts are found
// first, so a missing one refuses the receipt before a proposed number is taken.
bool GuardaCajaChica::ordinario(CajaChica &c, int i, const CuentasCaja &cuentas, Preparadas &p) {
    ReciboCaja &r = c.Recibos[i];
    int idRetIVA = 0, idRetISR = 0;
    if (r.retIVA > Currency()) {
        idRetIVA = retencion(cuentas, CalculoGasto::CuentaRetencionIVA(r.porcRetIVA, r.nomFijo));
        if (idRetIVA <= 0) {
            falla(QStringLiteral("No se encontró la cuenta de Retención del IVA. "));
            return false;
        }
    }
    if (r.retISR > Currency()) {
        // Only a 10 % retention has an account on these lines; any other
        // rate is told as such (the petty-cash window words it as a missing
        // account, TextoCajaChica).
        if (r.porcRetISR != Currency(10)) {
            falla(QString::fromUtf8(kISROtraTasa));
            return false;
        }
        // Passing the rate and nomFijo lets the account depend on the kind of expense. By this
        // point the rate is exactly 10.
        idRetISR = retencion(cuentas, CalculoGasto::CuentaRetencionISR(r.porcRetISR, r.nomFijo, false, true));
        if (idRetISR <= 0) {
            falla(QStringLiteral("No se encontró la cuenta de Retención del ISR"));
            return false;
        }
    }
    Tfunc::ComprobanteGasto g = comprobanteBase(c, r);
    g.idCuentaRetIVA = idRetIVA;
    g.idCuentaRetISR = idRetISR;
    Currency subtotal = r.subtotal, exenta;
    // Each amount must be positive because the taxed base is worked back from the IVA, dividing by
    // its rate.
    if (r.parteExenta && r.iva > Currency() && r.total > Currency() && r.porcIVA > Currency()) {
        // With a subtotal of 1,000, IVA of 80 and a rate of 16, the base is 80 / 0.16 = 500.00 and
        // the other 500.00 is exempt.
        const Currency base = (r.iva / (r.porcIVA / Currency(100))).rounded(2);
        // A gap of up to 1 is put down to the rounding of the tax: a subtotal of 501 with IVA of
        // 80 gives exactly 1 and stays whole.
        if (r.subtotal - base > Currency(1)) {
            exenta = r.subtotal - base;
            // Copied before the tax fields are set below, so the exempt row carries no IVA, IEPS
            // or withheld amounts.
            Tfunc::ComprobanteGasto e = g;
            soloImporte(e, exenta);
            p.detalle(e, i, QString(), false);
            subtotal = base;
        }
    }
    g.importe = g.subtotal = subtotal;
    g.porcentajeIVA = r.porcIVA;
    g.iva = r.iva;
    // From here `subtotal` is the taxed part if the receipt was split, so the two detail rows add
    // up to the receipt without counting the exempt part twice.
    g.subtotalAntRet = subtotal + r.iva;
    g.tieneRetenciones = r.tieneRetencion;
    // The rate is held as a floating number, so it goes through text with four decimals: 10.66666
    // is stored as 10.6667.
    g.porcentajeRetIVA = Currency::fromString(QString::number(r.porcRetIVA, 'f', 4));
    g.porcentajeRetISR = r.porcRetISR;
    g.retIVA = r.retIVA;
    g.retISR = r.retISR;
    // In the split example this row totals 500 + 80 = 580, and the exempt row adds the other 500
    // to reach 1,080.
    g.total = subtotal + r.iva + r.ieps - r.retISR - r.retIVA;
    g.idCuentaIVA = r.idCuentaIVA;
    g.porcIEPS = r.porcIEPS;
    g.ieps = r.ieps;
    // The ledger lines below, the exempt one included, hang from this row, whose id is also the
    // one the receipt keeps.
    const std::size_t id = p.detalle(g, i, QStringLiteral("No se guardó el detalle de la caja. "), true);
    // `antes` is told before the library's text, `despues` after it.
    const auto mueve = [&](const QString &tipo, int cuenta, Currency importe, Currency porc, bool exenta,
                           const QString &antes, const QString &referencia = QString(),
                           const QString &despues = QString()) {
        p.linea(p.movimiento(tipo, cuenta, importe, r.idRFC, porc, exenta, referencia), i, id, antes, despues);
    };
    // Only the taxed charge carries the IVA rate. A split receipt charges the same expense account
    // twice, here and in the exempt charge below, and the rate tells the two apart.
    if (subtotal > Currency())
        mueve(QStringLiteral("Cargo"), r.idCuenta, subtotal, r.porcIVA, false,
              QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de gasto. "));
    if (exenta > Currency())
        mueve(QStringLiteral("Cargo"), r.idCuenta, exenta, Currency(), false,
              QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de gasto exento. "));
    if (r.idCuentaIVA > 0 && r.iva > Currency())
        mueve(QStringLiteral("Cargo"), r.idCuentaIVA, r.iva, Currency(), false,
              c.EsLiquidacion
                  ? QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de IVA Recuperado. ")
                  : QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de IVA por recuperar. "),
              c.EsLiquidacion ? QStringLiteral("CH") : QString());
    // The account is positive only if there was an amount withheld, so this test covers both
    // conditions.
    if (idRetIVA > 0)
        mueve(QStringLiteral("Abono"), idRetIVA, r.retIVA, Currency(), false, QString(), QString(),
              QStringLiteral("Error al guardar el abono a la Rentención del IVA"));
    if (idRetISR > 0)
        mueve(QStringLiteral("Abono"), idRetISR, r.retISR, Currency(), false, QString(), QString(),
              QStringLiteral("Error al guardar el abono a la Rentención del ISR"));
    // The one line here marked as exempt, whichever account it goes to.
    if (r.ieps > Currency()) {
        // Without IEPS credited the tax is part of the expense itself.
        const int cuenta = dbmAdministrativo->GravaIEPS ? cuentas.IEPS : r.idCuenta;
        mueve(QStringLiteral("Cargo"), cuenta, r.ieps, Currency(), true,
              QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de gasto (IEPS). "));
    }
    return true;
}

// Splits a freight receipt into freight, IVA and other charges, each with its own detail row and a
// charge to its own account. Parts with no positive amount are left out.
bool GuardaCajaChica::flete(CajaChica &c, int i, const CuentasCaja &cuentas, Preparadas &p) {
    ReciboCaja &r = c.Recibos[i];
    const Tfunc::ComprobanteGasto base = comprobanteBase(c, r);
    // Gives the receipt the id of its first part written, whichever that is: the IVA row if there
    // is no freight amount.
    bool primero = true;
    const auto guardaParte = [&](const Tfunc::ComprobanteGasto &g, const QString &msgDetalle, int cuenta,
                                 Currency importe, const QString &msgLinea) {
        // Adds the detail and its charge together, so no part is left with one and not the other.
        // The index returned lets the freight part hang its withholding credit from the same row.
        const std::size_t id = p.detalle(g, i, msgDetalle, primero);
        primero = false;
        p.linea(p.movimiento(QStringLiteral("Cargo"), cuenta, importe, r.idRFC, Currency(), false, QString()), i, id,
                msgLinea);
        return id;
    };
    if (r.fletes > Currency()) {
        const int idRet = retencion(cuentas, QStringLiteral("Retenciones IVA 4% Fletes"));
        // The account is looked up for any freight amount but demanded only when something was
        // withheld.
        if (r.retIVA > Currency() && idRet <= 0) {
            falla(QStringLiteral("Error al guardar el abono a la Rentención del IVA. "));
            return false;
        }
        Tfunc::ComprobanteGasto g = base;
        g.importe = g.subtotal = g.subtotalAntRet = r.fletes;
        g.porcentajeRetIVA = Currency(4);
        g.retIVA = r.retIVA;
        // Freight of 1,000 with 40 withheld totals 960, while the ledger charges the full 1,000
        // and credits 40 to the withholding account.
        g.total = r.fletes - r.retIVA;
        g.idCuentaIVA = r.idCuentaIVA;
        g.idCuentaRetIVA = idRet;
        const std::size_t id =
            guardaParte(g, QStringLiteral("No se guardó el detalle del flete. "), r.idCuenta, r.fletes,
                        QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de flete. "));
        if (r.retIVA > Currency())
            p.linea(p.movimiento(QStringLiteral("Abono"), idRet, r.retIVA, r.idRFC, Currency(), false, QString()), i,
                    id, QString(), QStringLiteral("Error al guardar el abono a la Rentención del IVA. "));
    }
    if (r.iva > Currency()) {
        Tfunc::ComprobanteGasto g = base;
        // The tax is entered as a plain amount on its own account, and the row's IVA field is not
        // set.
        soloImporte(g, r.iva);
        g.idCuentaContable = r.idCtaIVAFlete;
        guardaParte(g, QStringLiteral("No se guardó el detalle del iva de fletes. "), r.idCtaIVAFlete, r.iva,
                    QStringLiteral("No se guardó el movimiento de cargo al iva de fletes. "));
    }
    // Covers what was billed besides the freight and its tax, with no IVA rate and no withholding
    // on the row.
    if (r.otros > Currency()) {
        Tfunc::ComprobanteGasto g = base;
        soloImporte(g, r.otros);
        g.idCuentaContable = r.idCtaOtrosFlete;
        guardaParte(g, QStringLiteral("No se guardó el detalle de otros en flete. "), r.idCtaOtrosFlete, r.otros,
                    QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de flete. "));
    }
    // A receipt with no part to write is refused, as it always was.
    return !primero;
}

// Words the refusal of other ISR rates the way the petty-cash window tells it, keeping the text
// found before and after it through %1 and %2.
QString TextoCajaChica(const QString &errores) {
    return qv::ui::textoPropio(errores, {{kISROtraTasa, "%1No se encontró la cuenta de Retención del ISR%2"}});
}

// The keys repeat messages told by recibo, trailing space included. If one is changed there and
// not here, the user gets the longer wording.
QString TextoLineasGastoChofer(const QString &errores) {
    return qv::ui::textoPropio(
        errores, {{"Faltan rfc(s), si hay iva debe indicar el RFC, fila: ", "%1Faltan rfc(s), fila: %2"},
                  {"No se encuentra la subcuenta de IEPS, fila: ", "%1Falta la subcuenta de IEPS, fila: %2"}});
}

}  // namespace qv::cajachica
