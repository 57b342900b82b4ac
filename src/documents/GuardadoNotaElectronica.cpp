/*
 * Stores a customer's electronic note in one unit of work, and supplies the movement and register
 * builders that guardaNota uses as well. The steps run inside escribeEnUnidad, and a refused step
 * returns false with its reason already in the result's message. The lines' fluctuation is worked
 * before the header is written, because the header states the sum, and the same values are posted
 * later line by line. Whether the note is a credit or a debit one decides the side of every
 * movement.
 */
#include "documents/GuardadoNotaElectronica.h"

#include "data/TdbmAdministrativo.h"
#include "documents/AsientoVenta.h"
#include "documents/UnidadGuardado.h"
#include "platform/money/Rate.h"
#include "platform/money/Reparto.h"

namespace qv::documents {

namespace {

using Paso = PasoNotaElectronica;

// Ignores case and outer blanks. The save and the fluctuation both ask here, so a spelling such as
// " pesos " cannot count as pesos in one and as foreign currency in the other.
bool enPesosNota(const QString &moneda) {
    return moneda.trimmed().toUpper() == QLatin1String("PESOS");
}

}  // namespace

// Recasts the detail row as a LineaDocumento so that fluctuacionVenta can work the difference,
// withholdings included. A line of 50 plus 8 of IVA, total 58, at a rate of 18 gives 900 + 144 -
// 58 = 986.
Currency fluctuacionLineaNota(const QString &tipoMoneda, Currency tipoCambio, const Tfunc::NotaDetalle &d) {
    LineaDocumento l;
    l.base = d.subtotal;
    l.iva = d.iva;
    l.retIVA = d.retIVA;
    l.retISR = d.retISR;
    l.total = d.totalPagar;
    return fluctuacionVenta(enPesosNota(tipoMoneda) ? QStringLiteral("Pesos") : tipoMoneda, tipoCambio, l);
}

// The records name only what a note states; every other member keeps its
// own default.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
Tfunc::MovimientoContable movimientoNota(int numMovimiento, int idDocumento, const QString &documento, int idNota,
                                         int numNota, const QDateTime &fecha, int ejercicio, int mes, int idRFC,
                                         const QString &descripcion) {
    // Designated initialisers have to follow the record's member order, so reordering members in
    // Tfunc breaks this. Side, account, amount and IVA rate are left for the caller to set on the
    // record it gets.
    return {.idEmpresa = dbmAdministrativo->IDEmpresa,
            .numMovimiento = numMovimiento,
            .idDocumento = idDocumento,
            .documento = documento,
            .idDocumentoRef = idNota,
            .documentoRef = QStringLiteral("Nota"),
            .tipoPoliza = QStringLiteral("Nota"),
            .numPoliza = numNota,
            .fecha = fecha,
            .ejercicio = ejercicio,
            .mes = mes,
            .idRFC = idRFC,
            .descripcion = descripcion};
}

Tfunc::FacturaRegistro abonoNota(int idFactura, const QDateTime &fecha, Currency importe, int idNota) {
    return {.idFactura = idFactura,
            .fechaRegistro = fecha,
            .estadoRegistro = QStringLiteral("Pendiente de pago"),
            .tipoRegistro = QStringLiteral("Abono"),
            .formaPago = QStringLiteral("Nota"),
            .cantidadPagada = importe,
            .idNota = idNota};
}
#pragma GCC diagnostic pop

NotaElectronicaGuardada guardaNotaElectronica(const NotaElectronica &n) {
    NotaElectronicaGuardada r;
    QString &mensaje = r.mensaje;
    // Does nothing in an ordinary save, where n.falla is empty. When the hook answers true, the
    // calling step returns false and leaves by the same way as a real refusal.
    const auto falla = [&](Paso paso, int fila = 0) {
        if (!n.falla || !n.falla(paso, fila)) return false;
        mensaje += QStringLiteral("Falla provocada en el guardado. ");
        return true;
    };
    const auto rehusa = [&r] {
        r.idNota = 0;
        return r;
    };
    const bool pesos = enPesosNota(n.tipoMoneda);
    const QString &tipoNota = n.nota.tipoNota;
    // Compared exactly, accent and capital included; any other kind is posted as a debit note.
    const bool credito = tipoNota == QStringLiteral("Crédito");
    // False from any step refuses the whole note. The result is captured by reference, so the
    // message and the ids reached before a refusal remain in it.
    const bool guardado = escribeEnUnidad(mensaje, [&] {
        r.idPoliza = func->IDPoliza(n.ejercicio, n.mes, n.idTipoPoliza, 1);
        if (r.idPoliza <= 0) {
            const QDate fecha = n.nota.fecha.date();
            const QDate ultimo(n.ejercicio, n.mes, fecha.daysInMonth());
            // Every note of the month adds to its one returns entry: another
            // user's note may have created it meanwhile.
            r.idPoliza = func->BuscaOAltaPoliza(1, n.ejercicio, n.mes, n.idTipoPoliza,
                                                QStringLiteral("Póliza de devoluciones"), Currency(), Currency(),
                                                Currency(), QDateTime(ultimo, QTime(0, 0)), 0, QString());
            if (r.idPoliza <= 0) {
                r.polizaRechazada = true;
                mensaje = func->MensajeError + QStringLiteral(" No se registró correctamente la póliza. ");
                return false;
            }
        }
        if (falla(Paso::Poliza)) return false;
        // The customer's fluctuation account is found, or made, inside the
        // note's unit: a note that is not saved leaves no account behind.
        if (!pesos) {
            r.idCuentaFluctuacion = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), n.nota.idCliente);
            if (r.idCuentaFluctuacion <= 0) {
                mensaje = QStringLiteral("No se localizó la cuenta de flucutación para el cliente. ");
                return false;
            }
        }
        // Each line's fluctuation, worked once: the header states their sum,
        // what the lines' movements post.
        std::vector<Currency> fluctuaciones;
        // Filled in the order of n.lineas, so index i below finds the fluctuation of its own line.
        for (const LineaNotaElectronica &l : n.lineas) {
            fluctuaciones.push_back(fluctuacionLineaNota(n.tipoMoneda, n.tipoCambio, l.detalle));
            r.fluctuacion += fluctuaciones.back();
        }
        Tfunc::Nota h = n.nota;
        h.idPoliza = r.idPoliza;
        h.fluctuacion = r.fluctuacion;
        r.idNota = func->AltaNota(h);
        if (r.idNota <= 0) {
            mensaje += func->MensajeError;
            return false;
        }
        if (falla(Paso::Maestro)) return false;
        // Taken inside the unit of work, so two saves never share a number.
        r.numMovimiento = func->SiguienteNumMovimiento();
        const QString descripcion =
            QStringLiteral("Nota de ") + tipoNota + QStringLiteral(": ") + QString::number(h.numNota);

        for (std::size_t i = 0; i < n.lineas.size(); ++i) {
            const LineaNotaElectronica &l = n.lineas[i];
            // Stops a line from being converted at a zero or negative rate. The header is already
            // written here, so the refusal relies on the unit to take it back.
            if (!pesos && n.tipoCambio <= Currency()) {
                mensaje += QStringLiteral("Debe indicar el tipo de cambio del día. ");
                return false;
            }
            Tfunc::NotaDetalle d = l.detalle;
            d.idNota = r.idNota;
            // Overwritten by each line, so a saved note of several lines returns the id of its
            // last one; idFacturaRegistro behaves likewise.
            r.idNotaDetalle = func->AltaNotaDetalle(d);
            if (r.idNotaDetalle <= 0) {
                mensaje += func->MensajeError;
                return false;
            }
            if (falla(Paso::Detalle, l.fila)) return false;

            // A credit note's line is the invoice's payment; its movements
            // name the invoice.  A debit note's name the note.
            int idDocumento = r.idNota;
            QString documento = QStringLiteral("Nota");
            if (credito) {
                r.idFacturaRegistro =
                    func->AltaFacturaRegistro(abonoNota(d.idFactura, h.fecha, d.totalPagar, r.idNota));
                if (r.idFacturaRegistro <= 0) {
                    mensaje += func->MensajeError;
                    return false;
                }
                if (falla(Paso::Registro, l.fila)) return false;
                idDocumento = d.idFactura;
                documento = QStringLiteral("Fac");
            }
            // Posts one movement and returns the answer of AltaContabilidad, which the caller must
            // test for zero or less. abonoEnCredito gives the side for a credit note, and a debit
            // note flips it: the customer's account (true) gets "Abono" on a credit note and
            // "Cargo" on a debit one, the concept (false) the reverse.
            const auto mueve = [&](bool abonoEnCredito, int cuenta, Currency importe, Currency porcIVA) {
                Tfunc::MovimientoContable m =
                    movimientoNota(r.numMovimiento, idDocumento, documento, r.idNota, h.numNota, h.fecha, n.ejercicio,
                                   n.mes, n.idRFC, descripcion);
                m.tipoMovimiento = abonoEnCredito == credito ? QStringLiteral("Abono") : QStringLiteral("Cargo");
                m.idCuentaContable = cuenta;
                m.importe = importe;
                m.porcIVA = porcIVA;
                return func->AltaContabilidad(m);
            };
            const auto fallo = [&](const QString &texto) {
                mensaje += func->MensajeError + texto;
                return false;
            };
            if (h.tipoFactura.trimmed().toUpper() == QLatin1String("CLIENTE")) {
                if (n.idCuentaCliente <= 0) {
                    mensaje += QStringLiteral("No se encontró la cuenta del cliente. ");
                    return false;
                }
                if (mueve(true, n.idCuentaCliente, d.totalPagar, Currency()) <= 0)
                    return fallo(QStringLiteral("Error al guardar la contabilidad de la nota"));
            }
            Currency subtotal = d.subtotal, iva = d.iva, retIVA = d.retIVA, retISR = d.retISR;
            if (!pesos) {
                // The customer's movement carries the unconverted total, so this one, on the same
                // side, adds what is lacking in pesos. It posts the figure already summed into the
                // header.
                if (mueve(true, r.idCuentaFluctuacion, fluctuaciones[i], Currency()) <= 0)
                    return fallo(QStringLiteral("No se guardó el movimiento de la Fluctuacion. "));
                const auto aPesos = [&](Currency v) { return qv::enPesos(v, n.tipoCambio); };
                subtotal = aPesos(subtotal);
                iva = aPesos(iva);
                retIVA = aPesos(retIVA);
                retISR = aPesos(retISR);
            }
            if (mueve(false, d.idCuentaContable, subtotal, d.porcentajeIVA) <= 0)
                return fallo(QStringLiteral("Error al guardar la contabilidad del concepto. "));
            // The amount is tested first, so a line without IVA posts no movement for it. The
            // withholdings below follow the same rule, but on the customer's side of the entry.
            if (iva > Currency() && mueve(false, n.idSubCuentaIVA, iva, Currency()) <= 0)
                return fallo(QStringLiteral("Error al guardar la contabilidad del iva. "));
            if (retIVA > Currency() && mueve(true, n.idSubCuentaRetIVA, retIVA, Currency()) <= 0)
                return fallo(QStringLiteral("Error al guardar la contabilidad de la retención de iva. "));
            if (retISR > Currency() && mueve(true, n.idSubCuentaRetISR, retISR, Currency()) <= 0)
                return fallo(QStringLiteral("Error al guardar la contabilidad de la retención de isr. "));
            if (falla(Paso::Movimientos, l.fila)) return false;
        }
        return true;
    });
    // Clears idNota alone, the field that says whether the note was saved. Other ids and
    // numMovimiento may still hold values from the undone unit and must not be used after a
    // refusal.
    if (!guardado) rehusa();
    return r;
}

}  // namespace qv::documents
