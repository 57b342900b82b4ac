#pragma once

// A petty-cash reimbursement without its window: the receipt rows as the
// grid holds them, the computation of one receipt through the shared expense
// arithmetic, the checks of a receipt and of the whole reimbursement, and a
// receipt read from its CFDI.  The window copies its edits into these records
// and shows what comes back; tests drive them without a window.

#include "accounting/polizas/CalculoGasto.h"
#include "documents/LectorGastoCFDI.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace qv::cajachica {

// One receipt of a reimbursement (a row of the receipt grid).
struct ReciboCaja {
    QString numFactura;  // prefix and number as captured
    QString tipoGasto;   // the expense subaccount's name
    QString tieneIVA;    // "Sí" / "No"
    qv::Currency porcIVA;
    QString tipoPersona, rfc, nomRFC;
    qv::Currency subtotal, iva, retIVA, retISR, ieps, total;
    double porcRetIVA = 0;
    qv::Currency porcRetISR, porcIEPS;
    int idCuenta = 0, idRFC = 0, idCuentaIVA = 0;
    bool tieneRetencion = false, tieneIEPS = false, parteExenta = false, flete = false;
    QString nomFijo;  // fixed name of the expense subaccount
    // Freight receipts: freight proper, other charges and their subaccounts.
    qv::Currency fletes, otros;
    int idCtaIVAFlete = 0, idCtaOtrosFlete = 0;
    QString uuid;
    // The number is the one shown for a document without folio: the save
    // takes it from the counter inside its write (the next one when another
    // user took it meanwhile).
    bool numeroPropuesto = false;
    // Set once the receipt is stored.
    int idCajaChica = 0, idDetalle = 0;

    bool guardado() const { return idDetalle > 0; }
};

bool ConIVA(const QString &tieneIVA);
bool EsNoDeducible(const QString &nombre);

// What the capture holds when a receipt is computed.
struct CapturaRecibo {
    qv::Currency subtotal, iva, retIVA, retISR, ieps, total;
    bool retIVAVacio = true, totalVacio = true;
    // The operator typed the amounts (the window's ModificaImportes).
    bool tecleados = false;
    QString tieneIVA;
    qv::Currency porcIVA;  // the rate item chosen (0: none or blank)
    bool hayPorcIVA = false;
    QString tipoPersonaEmpresa, tipoPersonaRFC, nomFijo;
    int idCuenta = 0;
    bool tieneIEPS = false, parteExenta = false, flete = false;
};

// The computed receipt: amounts, rates, retention flag and captions.
struct ResultadoRecibo {
    bool calculado = false;
    ImportesGasto importes;
    RetencionesGasto retenciones;
    qv::Currency porcIVA, porcIEPS;
    // "Debe seleccionar el porcentaje de IVA" when "Sí" has no rate.
    QString aviso;
};

// The receipt's amounts: freight split into freight, IVA and other charges;
// typed amounts kept with the total worked out; else derived from the total
// (accounts with IEPS through the database's breakdown).
ResultadoRecibo CalculaRecibo(const CapturaRecibo &c);

// Writes a computed receipt's amounts, rates and retention flag into its row
// (a freight row takes its freight and other charges and no IEPS).
void AplicaCalculo(ReciboCaja &r, const ResultadoRecibo &s);

// The receipt check before it enters the grid: the messages in order, empty
// when it passes.  numero is the receipt number split from its text;
// nomGrupo the chosen expense group; uuidRegistrado: the UUID is already
// stored; enGrid: the UUIDs of the grid's rows; hayCuentaIEPS: the "IEPS"
// subaccount of "IEPS POR ACREDITAR" exists.
struct ContextoRevision {
    int numero = 0;
    QString nomGrupo;
    bool uuidRegistrado = false;
    QStringList enGrid;
    bool hayCuentaIEPS = false;
};
QString RevisaRecibo(const ReciboCaja &r, const ContextoRevision &c);

// The sums of the receipts (all rows).
struct TotalesCaja {
    qv::Currency subtotal, iva, retIVA, retISR, ieps, total, subtotalAntRet;
};
TotalesCaja SumaCaja(const QVector<ReciboCaja> &recibos);

// The reimbursement check of the rows not yet stored: one message per fault,
// each ending with the row's text (by default "Fila = " and the row number, 1
// for the first receipt).
QStringList RevisaFilasCaja(const QVector<ReciboCaja> &recibos, QString (*fila)(int) = nullptr);

// The retention rules of a row for the company's person type.
QStringList RevisaRetencionesCaja(const ReciboCaja &r, int fila, const QString &tipoPersonaEmpresa);

// Reads a receipt from its CFDI (3.3 or 4.0).  False with the message to show
// when the file is no such CFDI, is addressed to another company, its UUID is
// stored already, or the company issued it.  A document without folio is
// shown the receipt counter's next number (numeroPropuesto).
struct ReciboCFDI {
    QString serie;
    int numero = 0;
    bool numeroPropuesto = false;
    QString uuid, rfcEmisor;
    qv::Currency subtotal, iva, retIVA, retISR, ieps, total, porcIVA;
    QString tieneIVA;
    QString NumFacturaTexto() const { return serie + QString::number(numero); }
};
// The receipt number shown for a document without folio, read without taking
// it; and the number its save takes inside its unit of work: the one shown
// when no stored receipt holds it, else the counter's next.
int NumeroReciboMostrado();
int NumeroReciboTomado(int mostrado);

bool LeeReciboCFDI(const QString &archivo, const QString &rfcEmpresa, ReciboCFDI &r, QString &mensaje);

}  // namespace qv::cajachica
