#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace qv::documents {

// One invoice row of a note as the check reads it.
struct RenglonNota {
    QString numFactura;
    int idFactura = 0;
    int idCuenta = 0;  // concept subaccount
    QDate fechaFactura;
    Currency totalFactura, saldoFactura;
    Currency aplicado;  // the note's amount applied to the invoice
    Currency subtotal, iva, total, tasa;
    int idMoneda = 0;
    Currency tipoCambio;
    QString tipoMoneda;
};

// The note captured, as the save checks it.
struct CapturaNota {
    QString tipoNota;  // as the opener wrote it: it names the note in the messages
    bool credito = true;
    bool cliente = true;
    int numero = 0;
    QDate fecha;
    // The ledger's refusal of the note's month (empty: the month is open).
    QString periodoCerrado;
    int idPersona = 0;  // the chosen customer or supplier
    int idCuentaIVA = 0;
    Currency subtotal, iva, total;
    Currency saldoPorAplicar;
    std::vector<RenglonNota> renglones;
};

// The field the clerk is sent to.
enum class CampoNota { Ninguno, Numero, Dia, Ejercicio, Tasa, Persona };

struct RevisionNota {
    QString mensaje;  // every failed check's sentence, in order; empty: valid
    CampoNota foco = CampoNota::Ninguno;
    // The currency of the rows taking part (the last one read).
    int idMoneda = 0;
    Currency tipoCambio;
    QString tipoMoneda;
    bool ok() const { return mensaje.isEmpty(); }
};

// Every check runs and appends its sentence; a check that names a field
// sends the focus there (the last such one).  Rows take part when their
// applied amount is above 0 and are counted from 1.
RevisionNota revisaNota(const CapturaNota &n);

}  // namespace qv::documents
