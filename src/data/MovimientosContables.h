#pragma once
// Ledger lines collected by a save and posted together: each line with every
// column a single posting (Tfunc::AltaContabilidad) gives it, written in a few
// statements (stpAltaContabilidadMovimientos) instead of one call per line.
// The posting lives with the other packed postings, in
// TfuncContabilidadPartidas.cpp.
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace qv::data {

struct MovimientoContable {
    int numMovimiento = 0;
    QString tipoMovimiento;  // "Cargo" or "Abono"
    int idCuentaContable = 0;
    qv::Currency importe;
    int idDocumento = 0;
    QString documento;
    int idDocumentoRef = 0;
    QString documentoRef, tipoPoliza;
    int numPoliza = 0;
    QDateTime fecha;
    int ejercicio = 0, mes = 0, idRFC = 0;
    QString descripcion;
    qv::Currency porcIVA;
    bool esExenta = false;
    QString numDocumento, numDocumentoRef;
    int idPoliza = 0, idPolizaDoc = 0;
    QString referencia;
    qv::Rate tipoCambio;
    QString documentoDet;
    int idDocumentoDet = 0, idDocumentoRef2 = 0;
    QString documentoRef2;
};

// Posts the lines, each as AltaContabilidad would, under the company given
// and the session's user.  The number of lines posted; or the single
// posting's refusal code (-400 to -406, its text in func->MensajeError),
// nothing written, and the refused line's number (from 1) in
// `lineaRechazada`.
int altaContabilidadMovimientos(int idEmpresa, const std::vector<MovimientoContable> &movimientos,
                                int *lineaRechazada = nullptr);

}  // namespace qv::data
