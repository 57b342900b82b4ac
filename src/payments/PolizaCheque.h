#pragma once

#include "platform/report/DataConnection.h"
#include "platform/report/Report.h"

#include <QString>

class QWidget;

namespace qv::payments {

// The voucher (póliza) of a saved payment: the payment's ledger lines summed
// per major account and per subaccount (Tqry.ChequesContaporID), with its
// bank, number, date, beneficiary and amount in figures and words, printed
// from the company's small template (up to 8 rows, NomRepPolCheque) or its
// large one (9 rows or more, NomRepPolChGde).
class PolizaCheque {
public:
    // Reads the voucher's rows and fills the report; false when the payment
    // has no ledger line.
    bool Prepara(int idCheque);
    int Filas() const { return filas_; }
    // The template file chosen by the row count.
    QString Plantilla() const { return PlantillaPara(filas_); }
    // The company's small template up to 8 rows, its large one from 9.
    static QString PlantillaPara(int filas);
    // Prepares and sends the voucher to the destination (the PDF file for
    // Destination::File).  A report error is shown by the caller's layer.
    bool Imprime(int idCheque, qv::report::Destination destino, const QString &archivo, QWidget *padre = nullptr);

    qv::report::Report Reporte;
    qv::report::TableConnection Cuentas;

private:
    int filas_ = 0;
};

}  // namespace qv::payments
