#pragma once

// The deposits that are not customer collections, without widgets: a
// transfer from another own account, partners' contributions, workers'
// payments, refunds, guarantee deposits returned, other income and
// non-deductible expenses; the sundry-debtor documents that workers and
// others pay; and the loans the voucher brings in (a bank loan, new or
// renewing one still open, or an external loan with its sundry-creditor
// document).  Each saver writes its documents, its voucher lines and its
// journal inside the voucher's unit of work; a failure appends its sentence
// to the voucher state and the save rolls everything back.
#include "treasury/depositos/EstadoDeposito.h"

#include <QDate>
#include <vector>

namespace qv::depositos {

class ContabilidadCobro;

// --- Partners' contributions ("Aportación de un socio").
struct FilaAportacion {
    QString nombre;  // the partner as the list shows it
    qv::Currency cantidad;
    int idCuenta = 0;  // the partner's subaccount
};
// "Aplicar": the partner's row, unless a row already holds that subaccount
// (then nothing changes).  The message to show, or empty.
QString agregaAportacion(std::vector<FilaAportacion> &filas, const QString &nombre, int idCuenta,
                         qv::Currency cantidad);

// --- Sundry-debtor documents and receipts a worker or another person pays.
struct FilaDeudor {
    QDate fecha;
    QString numero;  // "No." as the grid shows it
    qv::Currency importe, saldo, pagar;
    int idDocumento = 0;
    QString tipoDocumento;  // "Deudor Div" or "Recibo"; empty for a worker's
    bool esRecibo() const { return tipoDocumento.trimmed().toUpper().startsWith(QLatin1String("REC")); }
};
// A worker's open loan documents (sundry-debtor documents of the subaccount
// with a balance), in number order.
std::vector<FilaDeudor> deudoresTrabajador(int idSubCuenta);
// Another person's open sundry-debtor documents and receipts, by kind and number.
std::vector<FilaDeudor> deudoresYRecibos(int idSubCuenta);
// The free amount in listing order: each document its whole balance while
// the amount lasts, the rest 0.
void reparteDeudores(std::vector<FilaDeudor> &filas, qv::Currency libre);
qv::Currency totalDeudores(const std::vector<FilaDeudor> &filas);

// --- Bank loans.
struct PrestamoBancario {
    QString tipoDocumento = QStringLiteral("Bancario");   // or "Pagaré"
    QString tipoPlazo = QStringLiteral("Corto Plazo");    // or "Largo Plazo"
    QString inicialRenovado = QStringLiteral("Inicial");  // or "Renovado"
    QDate fechaDoc, fechaVenc;
    int numOperacion = 0;
    QString tipoInteres;
    qv::Currency porcInteres;
    bool renovado() const { return inicialRenovado.trimmed().toUpper() == QLatin1String("RENOVADO"); }
};
// The loan major account of a document type and term ("PRESTAMOS BANCARIOS
// CORTO PLAZO", "DOCUMENTOS POR PAGAR LARGO PLAZO"...); 0 when missing.
int cuentaPrestamoBancario(const QString &tipoDocumento, const QString &tipoPlazo);
// What the lender choice says when the major account is missing.
QString sinCuentaPrestamoBancario(const QString &tipoDocumento, const QString &tipoPlazo);
struct PrestamoAbierto {
    int idPrestamo = 0, numPrestamo = 0;
    QDate fecha, vencimiento;
    qv::Currency importe, saldo;
};
// The lender's active loans with capital still owed, in number order.
std::vector<PrestamoAbierto> prestamosAbiertos(int idSubCuenta);

// --- External loans: the pesos of the dollars typed at the day's rate.
qv::Currency pesosPrestamoExterno(qv::Currency dolares, qv::Rate tipoCambio);

// --- The savers, as the voucher save runs them.
void GuardaCobranzaTraspaso(EstadoDeposito &e, const QString &cuenta, ContabilidadCobro &conta);
void GuardaCobranzaAportacion(EstadoDeposito &e, const std::vector<FilaAportacion> &filas, ContabilidadCobro &conta);
void GuardaCobranzaInfonavit(EstadoDeposito &e, const QString &trabajador, ContabilidadCobro &conta);
void GuardaCobranzaPrestamosTrab(EstadoDeposito &e, const QString &trabajador, const std::vector<FilaDeudor> &filas,
                                 ContabilidadCobro &conta);
void GuardaCobranzaPagosOtros(EstadoDeposito &e, const QString &nombre, const std::vector<FilaDeudor> &filas,
                              ContabilidadCobro &conta);
void GuardaCobranzaPrestamoBancario(EstadoDeposito &e, const PrestamoBancario &p, ContabilidadCobro &conta);
// `numero` is "No." as typed, `dolares` "Importe Préstamo en Dólares".
void GuardaCobranzaPrestamoExterno(EstadoDeposito &e, const QString &prestamista, const QString &numero,
                                   qv::Currency dolares, ContabilidadCobro &conta);
void GuardaCobranzaDevProveedor(EstadoDeposito &e, const QString &proveedor, ContabilidadCobro &conta);
void GuardaCobranzaDevDepGarantia(EstadoDeposito &e, const QString &deposito, ContabilidadCobro &conta);
void GuardaCobranzaOtrosIngresos(EstadoDeposito &e, ContabilidadCobro &conta);
void GuardaCobranzaGastosND(EstadoDeposito &e, ContabilidadCobro &conta);

}  // namespace qv::depositos
