#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace qv::test {

// A seeding's one-value reads on its connection and what it could not write.
class Siembra {
public:
    explicit Siembra(db::Connection &c) : c_(c) {}
    // The first column of the first row; 0 without a row.
    qint64 uno(const QString &sql) const;
    // A save's result, noted among the failures with what it wrote and the
    // data layer's message when below 1.
    int revisa(const char *que, int r);
    QStringList fallas;

private:
    db::Connection &c_;
};

// The documents of company 1 branch 1 beyond FirmaDosEmpresas's own, written
// through the data layer's saves as the windows write them, so that the
// readers of them read rows: a collection of 100.00 on the remission (of
// 203.00, 103.00 left) and on the receipt, a line of a product with IEPS on
// the first customer invoice, its freight, carta porte and load report 1, a
// truck's settlement, June's 3% payroll-tax entry, a sundry debtor with an
// RFC, the dollar bank account's fluctuation subaccount and a payment
// receipt of the deposit slip's 1,160.00.  Gives what could not be written.
QStringList siembraOtrosDocumentos();

}  // namespace qv::test
