#pragma once

#include "data/Tfunc.h"
#include "platform/money/Currency.h"

#include <QString>
#include <functional>
#include <vector>

// Storing a customer's electronic note without any widget: the month's
// returns entry found or made, the customer's fluctuation account in
// another currency, the note's header, and for each line its record, the
// invoice's register row of a credit note and the line's movements under
// one movement number: one unit of work, so a refusal at any step leaves
// nothing written.  The CFDI and its stamp are the caller's, once this has
// committed.
namespace qv::documents {

// The steps of the save in the order they write; the last one (Documento)
// is the caller's, after the commit.
enum class PasoNotaElectronica { Poliza, Maestro, Detalle, Registro, Movimientos, Documento };

// One line: its detail row by name (the note's id is the save's) and the
// capture's row it came from.
struct LineaNotaElectronica {
    int fila = 0;
    Tfunc::NotaDetalle detalle;
};

struct NotaElectronica {
    // The header as the capture fills it; its returns entry and its
    // fluctuation (the sum of what its lines post) are the save's.
    Tfunc::Nota nota;
    QString tipoMoneda = QStringLiteral("Pesos");
    Currency tipoCambio;
    int ejercicio = 0, mes = 0, idTipoPoliza = 0;
    int idCuentaCliente = 0, idSubCuentaIVA = 0, idSubCuentaRetIVA = 0, idSubCuentaRetISR = 0;
    int idRFC = 0;
    std::vector<LineaNotaElectronica> lineas;
    // Tests: true makes the step fail right after its own write (`fila` the
    // line's capture row for the line steps, 0 otherwise).
    std::function<bool(PasoNotaElectronica, int fila)> falla;
};

struct NotaElectronicaGuardada {
    int idNota = 0;  // 0: refused, `mensaje` says why
    int idPoliza = 0, numMovimiento = 0, idCuentaFluctuacion = 0, idNotaDetalle = 0, idFacturaRegistro = 0;
    Currency fluctuacion;
    QString mensaje;
    // The month's returns entry itself was refused (nothing else was tried).
    bool polizaRechazada = false;
};

NotaElectronicaGuardada guardaNotaElectronica(const NotaElectronica &n);

// The fluctuation a line of a note in another currency posts: what its
// pieces in pesos, each converted on its own as the sales entry converts
// them, add beyond its total (none in pesos).
Currency fluctuacionLineaNota(const QString &tipoMoneda, Currency tipoCambio, const Tfunc::NotaDetalle &d);

// What every movement of a note states besides its side, account, amount
// and rate: its number, the document it names (the invoice a credit note's
// line pays, else the note), the note as its reference and entry, the date
// and period, the RFC and the wording.
Tfunc::MovimientoContable movimientoNota(int numMovimiento, int idDocumento, const QString &documento, int idNota,
                                         int numNota, const QDateTime &fecha, int ejercicio, int mes, int idRFC,
                                         const QString &descripcion);
// A credit note's line as the invoice's payment: its register row "Abono"
// of form "Nota".
Tfunc::FacturaRegistro abonoNota(int idFactura, const QDateTime &fecha, Currency importe, int idNota);

}  // namespace qv::documents
