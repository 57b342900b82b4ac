/*
 * Saves a captured customer or supplier note as one unit of work and reports the outcome in a
 * NotaGuardada. Rows with an applied amount are picked first; then the month's entry, the header
 * and, row by row, the detail, the register row and the movements are written, each step using ids
 * that earlier ones returned. A refused month's entry returns at once, while later refusals travel
 * as exceptions to the end of the function, where the message is completed.
 */
#include "documents/GuardadoNota.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/AsientoVenta.h"
#include "documents/GuardadoNotaElectronica.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/money/Rate.h"
#include "platform/money/Reparto.h"
#include "platform/ui/WriteGuard.h"

namespace qv::documents {

namespace {

// The step that refused, with its sentence.
struct Rechazo {
    QString texto;
};

void exige(bool ok, const QString &texto) {
    if (!ok) throw Rechazo{texto};
}

// An Alta call answers with the new id, so zero or less is a refusal. The text in
// func->MensajeError is read at that moment and the step's own sentence follows it.
void exigeAlta(int resultado, const QString &despues = {}) {
    if (resultado <= 0) throw Rechazo{func->MensajeError + despues};
}

}  // namespace

NotaGuardada guardaNota(const NotaAGuardar &n) {
    const CapturaNota &c = n.nota;
    const QString persona = c.cliente ? QStringLiteral("cliente") : QStringLiteral("proveedor");
    NotaGuardada r;
    // Pointers into n.nota.renglones, valid because n is held by reference for the whole call. A
    // cancelled note leaves the list empty, so the loop over it writes nothing.
    std::vector<const RenglonNota *> renglones;
    Currency totalFacturas;
    int idMoneda = 0;
    for (const RenglonNota &f : c.renglones)
        if (f.aplicado > Currency() && !n.cancelada) {
            renglones.push_back(&f);
            totalFacturas = totalFacturas + f.totalFactura;
            // The last row taking part decides the header's currency. With none it stays 0, and a
            // note that is not cancelled is then refused below.
            idMoneda = f.idMoneda;
        }
    qv::ui::DeferredMessages avisos;
    try {
        // Lives only inside the try: a throw or an early return destroys it before commit(), which
        // undoes the writes so far, a month's entry just created included.
        qv::db::Transaction unidad(func->Conexion());
        // The month's entry of the notes, kept by every note of the month.
        int idPoliza = func->IDPoliza(n.ejercicio, n.mes, n.idTipoPoliza, 1);
        if (idPoliza <= 0) {
            // The entry is dated on the last day of its month, found by stepping a month ahead and
            // a day back: in a leap year February goes 1 February, 1 March, 29 February.
            const QDate ultimo = QDate(n.ejercicio, n.mes, 1).addMonths(1).addDays(-1);
            idPoliza =
                func->AltaPoliza(1, n.ejercicio, n.mes, n.idTipoPoliza, QStringLiteral("Póliza de devoluciones"),
                                 Currency(), Currency(), Currency(), QDateTime(ultimo, QTime(0, 0)), 0, QString());
            if (idPoliza <= 0) {
                r.mensaje = func->MensajeError + QStringLiteral(" No se registró correctamente la póliza. ");
                return r;
            }
        }
        if (n.cancelada) idMoneda = n.idMonedaCancelada;
        exige(idMoneda > 0, QStringLiteral("Debe indicarse el tipo de moneda de la nota. "));
        Tfunc::Nota h;
        h.idEmpresa = dbmAdministrativo->IDEmpresa;
        h.idSucursal = dbmAdministrativo->IDSucursal;
        (c.cliente ? h.idCliente : h.idProveedor) = c.idPersona;
        h.numNota = c.numero;
        h.serie = n.serie;
        h.tipoNota = c.tipoNota;
        h.tipoFactura = c.cliente ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
        h.fecha = QDateTime(c.fecha, QTime(0, 0));
        h.totalFacturas = totalFacturas;
        h.subtotal = c.subtotal;
        h.iva = c.iva;
        h.totalPagar = c.total;
        h.idMoneda = idMoneda;
        h.tipoCambio = Rate();
        h.totalPagarLetra = n.totalLetra;
        h.idPoliza = idPoliza;
        if (n.cancelada) h.estadoNota = QStringLiteral("Cancelado");
        const int idNota = func->AltaNota(h);
        exigeAlta(idNota);
        const int movimiento = func->SiguienteNumMovimiento();
        const QString descripcion =
            QStringLiteral("Nota de ") + c.tipoNota + QStringLiteral(": ") + n.serie + QString::number(c.numero);
        // Customers' credit notes credit the customer; the other modes
        // follow from it.
        const QString tipoPersona = c.cliente == c.credito ? QStringLiteral("Abono") : QStringLiteral("Cargo");
        const QString tipoConcepto =
            tipoPersona == QLatin1String("Abono") ? QStringLiteral("Cargo") : QStringLiteral("Abono");
        for (const RenglonNota *f : renglones) {
            Tfunc::NotaDetalle d;
            d.idNota = idNota;
            d.idFactura = f->idFactura;
            d.idCuentaContable = f->idCuenta;
            d.totalFactura = f->totalFactura;
            d.subtotal = f->subtotal;
            d.iva = f->iva;
            d.totalPagar = f->aplicado;
            d.porcentajeIVA = f->tasa;
            d.cantidad = Currency(1);
            d.precio = f->subtotal;
            exigeAlta(func->AltaNotaDetalle(d));
            if (c.credito) {
                exigeAlta(func->AltaFacturaRegistro(abonoNota(f->idFactura, h.fecha, f->aplicado, idNota)));
            }
            const bool enPesos = f->tipoMoneda.trimmed().toUpper() == QLatin1String("PESOS");
            // Checked per row, so a cancelled note, which has none, needs no account. A row in
            // another currency needs both the person's account and the dollar one.
            exige(n.idCuentaPersona > 0,
                  QStringLiteral("No se encontró la cuenta del ") + persona + QStringLiteral(". "));
            exige(enPesos || n.idCuentaDolares > 0, QStringLiteral("No se encontró la cuenta del ") + persona +
                                                        QStringLiteral(" para las facturas en dólares. "));
            const Tfunc::MovimientoContable m =
                movimientoNota(movimiento, c.credito ? f->idFactura : idNota,
                               c.credito ? QStringLiteral("Fac") : QStringLiteral("Nota"), idNota, c.numero, h.fecha,
                               n.ejercicio, n.mes, n.idRFC, descripcion);
            // Fills a copy of m with what differs between movements, leaving m as the row's
            // template. A refusal throws from here and skips the remaining movements and the
            // commit.
            const auto posta = [&](const QString &tipo, int cuenta, Currency importe, Currency tasa, Rate cambio,
                                   const QString &despues) {
                Tfunc::MovimientoContable x = m;
                x.tipoMovimiento = tipo;
                x.idCuentaContable = cuenta;
                x.importe = importe;
                x.porcIVA = tasa;
                x.tipoCambio = cambio;
                exigeAlta(func->AltaContabilidad(x), despues);
            };
            posta(tipoPersona, enPesos ? n.idCuentaPersona : n.idCuentaDolares, f->aplicado, Currency(), Rate(),
                  c.cliente ? QStringLiteral(" Error al guardar la contabilidad del cliente")
                            : QStringLiteral(" Error al guardar la contabilidad de la nota"));
            Currency subtotal = f->subtotal, iva = f->iva;
            if (!enPesos) {
                // Each piece in pesos on its own; the fluctuation is what
                // they add beyond the amount applied, so the entry balances.
                const Rate cambio = Rate::fromCurrency(f->tipoCambio);
                LineaDocumento l;
                l.base = f->subtotal;
                // A negative IVA counts as zero because the IVA movement below is posted only
                // above zero; counting it would put the fluctuation out of step with what is
                // posted.
                l.iva = f->iva > Currency() ? f->iva : Currency();
                l.total = f->aplicado;
                // With subtotal 100, IVA 16, applied 116 and a rate of 20, the pieces are 2000 and
                // 320, so the fluctuation is 2320 - 116 = 2204. The person's side then holds 116 +
                // 2204, equal to the 2320 on the concept's side.
                const Currency fluctuacion = fluctuacionVenta(f->tipoMoneda, f->tipoCambio, l);
                subtotal = qv::enPesos(f->subtotal, f->tipoCambio);
                iva = qv::enPesos(f->iva, f->tipoCambio);
                if (fluctuacion > Currency()) {
                    exige(n.idCuentaFluctuacion > 0, QStringLiteral("No se encontró la cuenta de fluctuacion del ") +
                                                         persona + QStringLiteral(". "));
                    posta(tipoPersona, n.idCuentaFluctuacion, fluctuacion, Currency(), cambio,
                          c.cliente ? QStringLiteral(" Error al guardar la fluctuacion del cliente") : QString());
                }
            }
            posta(tipoConcepto, f->idCuenta, subtotal, f->tasa, Rate(),
                  QStringLiteral(" Error al guardar la contabilidad del concepto. "));
            if (f->iva > Currency())
                posta(tipoConcepto, c.idCuentaIVA, iva, Currency(), Rate(),
                      QStringLiteral(" Error al guardar la contabilidad del iva. "));
        }
        unidad.commit();
        // Set only after the commit: if that throws, idNota stays 0 and ok() reports the note as
        // not saved.
        r.idNota = idNota;
        r.numMovimiento = movimiento;
    } catch (const Rechazo &e) {
        r.mensaje = e.texto;
    } catch (const qv::db::DbError &e) {
        r.mensaje = e.text();
    }
    if (!r.ok()) {
        // A refusal may bring no text; the note's kind and number then fill the message, so an
        // unsaved note always explains itself.
        if (r.mensaje.trimmed().isEmpty())
            r.mensaje = QStringLiteral("Hubo un error al registrar la nota de ") + c.tipoNota + QStringLiteral(": ") +
                        QString::number(c.numero);
        if (!r.mensaje.endsWith(QStringLiteral(" No se registró correctamente la póliza. ")))
            r.mensaje += QStringLiteral(" No se registró la nota de ") + c.tipoNota;
    }
    return r;
}

}  // namespace qv::documents
