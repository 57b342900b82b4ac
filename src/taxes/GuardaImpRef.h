#pragma once

#include "taxes/RejillaImpRef.h"

#include <QString>
#include <QStringList>

namespace qv::taxes {

// A check of a month that refused it: the text (its first message of the
// month preceded by " Error mes: " and the month's name) and the grid row
// the cursor goes back to.
struct RevisionMes {
    QString texto;
    int fila = 0;
    bool ok() const { return texto.isEmpty(); }
};

// Whether the month is to be saved: new, or edited with the accountant's
// key; and something typed to save (an amount to pay, or a declaration in
// zeros with its operation number).
bool MesPendiente(const MesImpRef &m, bool modoModificar);
// Every check of a month before anything is written.
RevisionMes RevisaMes(const MesImpRef &m);

// A payment to the tax authority of registered tax rows: the cheque or
// transfer of a bank account for the capture line, its abono to the bank,
// a transfer's line on the account's statement, and per tax its register
// row, payment line and ledger lines, one movement number, balanced; all of
// it or nothing (inside the caller's unit of work when there is one).
struct PagoSAT {
    int idBancoCuenta = 0;
    QDate fecha;
    QString tipoPago;  // "Cheque" or "Transferencia"
    int numero = 0;
    // The number the window showed (0: none): still equal to `numero` it is
    // taken at the save (the next one when another user took it
    // meanwhile); a number the user typed is written as typed (the
    // payment's key refuses one already used).
    int numeroMostrado = 0;
    QString lineaCaptura, mesTexto;  // mesTexto: the month in a transfer's description
    qv::Currency importe;
    struct Impuesto {
        int idImpuesto = 0;
        QString tipoImpuesto, referencia;
        qv::Currency saldo, importe;
        QDate fecha;
    };
    QVector<Impuesto> impuestos;
    int idTipoMovimiento = 0;  // of the statement line ("PAGO IMPUESTOS"); 0: none
    int fallaEnEscritura = 0;  // tests: the n-th write fails
    // The result.
    int idCheque = 0;
    QString errores;
    bool Paga();
    // After a save, when the shown number was taken meanwhile.
    QString AvisoNumero() const;
    // The number a window shows for the next payment of the account and
    // kind (cheques counted per account, transfers per account and month of
    // the date); 0 without account or kind.
    static int NumeroPropuesto(int idBancoCuenta, const QString &tipoPago, const QDate &fecha);
};

// The save of one referenced-payment month as one unit of work: in modify
// mode the earlier payment of the month removed (its statement line, cheque
// or transfer, lines, register rows and movements), one tax row per tax
// block, and, when the month pays something, the cheque or transfer to the
// tax authority through the payment write of the payment window (its abono
// to the bank, a transfer's statement line, per tax its register row,
// payment line and ledger lines, one movement number, the balance test).  A
// refusal at any step leaves nothing of the month.
class GuardaImpRef {
public:
    // The statement movement type of the transfers ("PAGO IMPUESTOS").
    int IDTipoMovimiento = 0;
    // The number the window showed for this month's payment (0: none): a
    // number still equal to it is taken at the save, the next one when
    // another user took it meanwhile; a number the user typed is written
    // as typed (the payment's key refuses one already used).
    int NumeroMostrado = 0;
    // Tests make the n-th write of the payment fail (0: none).
    int FallaEnEscritura = 0;

    // True when the month was saved: its ids (taxes, cheque) and number are
    // in `m`.  Otherwise the month's messages are in Errores and nothing of
    // it was written.
    bool Guarda(MesImpRef &m);
    QString Errores;
    // After a save, when the shown number was taken meanwhile.
    QString AvisoNumero;

    static QString Beneficiario() { return QStringLiteral("Secretaría de Hacienda y Crédito Público"); }

private:
    void agrega(const MesImpRef &m, const QString &texto);
    bool reemplazaPago(MesImpRef &m);
    bool registraImpuestos(MesImpRef &m);
    bool pagaMes(MesImpRef &m);
    PagoSAT pago_;
};

}  // namespace qv::taxes
