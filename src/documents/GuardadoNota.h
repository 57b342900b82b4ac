#pragma once

#include "documents/ValidacionNota.h"

#include <QString>

namespace qv::documents {

// A checked note and what its save needs besides the capture.
struct NotaAGuardar {
    CapturaNota nota;
    QString serie;
    int ejercicio = 0, mes = 0;  // the period of the window
    int idTipoPoliza = 0;        // the mode's journal-entry type
    // The customer's or supplier's accounts: its own, for dollar invoices,
    // and of exchange fluctuation.
    int idCuentaPersona = 0, idCuentaDolares = 0, idCuentaFluctuacion = 0;
    int idRFC = 0;
    QString totalLetra;
    // A cancelled note is its header alone ("Cancelado"), in this currency,
    // without lines, register rows or movements.
    bool cancelada = false;
    int idMonedaCancelada = 0;
};

struct NotaGuardada {
    int idNota = 0;
    int numMovimiento = 0;
    QString mensaje;  // empty when saved
    bool ok() const { return idNota > 0; }
};

// The save as one unit of work: the month's journal entry of the mode
// ("Póliza de devoluciones", number 1) found or created, the note's header,
// and for each invoice row taking part its line, for credit notes the
// invoice's register row "Abono" with form "Nota", and its movements (the
// person's account, the exchange fluctuation of a dollar invoice, the
// concept and the IVA) under one movement number taken inside it.  Any
// refusal rolls the whole note back, with the procedure's text and the
// step's sentence.
NotaGuardada guardaNota(const NotaAGuardar &n);

}  // namespace qv::documents
