/*
 * Posts a non-deductible expense of a payment as one chain: expense record, payment line, cargo to
 * the ledger, receipt. ContabilizarGastoNoDeducible does the writing, each step waiting for the
 * one before, and leaves failures in the shared Pago; the payment header must already be stored,
 * since its key is required. ValidaGastosNoDeducibles checks account and type beforehand.
 */
#include "payments/GastosNoDeducibles.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

using qv::Currency;

namespace qv::payments {

void ContabilizarGastoNoDeducible(Pago &p, Currency importe, const QString &descripcion, int idTipoGastoND,
                                  const QString &fallaCargo) {
    p.TipoOperacion = QStringLiteral("Gastos No Deducibles");
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    if (p.IDCheque <= 0) {
        p.HayError = true;
        return;
    }
    const int cuenta = p.Cuentas.IDSubCtaGastosNoDeducibles;
    Tfunc::ImportesCaja im;
    im.importe = im.subtotal = im.subtotalAntRet = im.total = importe;
    const int idGasto = p.AltaGasto(im);
    if (idGasto <= 0) return;
    Tfunc::ChequeDetalle d = p.Detalle(cuenta, importe, descripcion);
    d.idFicha = p.IDFicha;
    if (!p.AltaDetalle(d)) return;
    // @choice: the cargo carries the payment's RFC (its beneficiary's) and no
    // IVA rate: a non-deductible expense credits no IVA.
    const bool movido = p.Mueve(QStringLiteral("Cargo"), cuenta, importe, 0, QStringLiteral("Gastos D"), descripcion,
                                Currency(), false, fallaCargo);
    if (!movido) return;
    Tfunc::ComprobanteGasto g;
    g.idDocumento = idGasto;
    g.descripcion = descripcion;
    g.importe = g.subtotal = g.subtotalAntRet = g.total = importe;
    g.idCuentaContable = cuenta;
    g.idTipoGastoND = idTipoGastoND;
    // Cleared because p.Escribe() may answer false before the insert runs; the text added then
    // must not be one left by an earlier call.
    func->MensajeError.clear();
    if (!p.Escribe() || func->AltaGastosDetalle(g) <= 0) p.Agrega(func->MensajeError);
}

bool ValidaGastosNoDeducibles(Pago &p, int idTipoGastoND) {
    // p.Errores may already hold the sentences of other blocks, so the verdict is whether this one
    // added anything, not whether the text is empty.
    const QString antes = p.Errores;
    if (p.Cuentas.IDSubCtaGastosNoDeducibles < 1)
        p.Errores += QStringLiteral("No se encuentra a cuenta de Gastos No Deducibles. ");
    if (idTipoGastoND < 1) p.Errores += QStringLiteral("Debe seleccionar el tipo de Gasto de Gastos No Deducibles. ");
    return p.Errores == antes;
}

void ContabilizarGastosNoDeducibles(Pago &p, Currency total, const QString &concepto, int idTipoGastoND) {
    ContabilizarGastoNoDeducible(p, total, concepto, idTipoGastoND,
                                 QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de gasto"));
}

}  // namespace qv::payments
