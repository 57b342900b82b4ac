#pragma once

#include "platform/db/Connection.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace qv::test {

// Company 1 branch 1 of the demo firm and what the other companies and
// branches of a firm hold beside it: a company 2 and a second branch of each
// company, each with a copy of every row company 1 branch 1 has (customers,
// suppliers, products, accounts, banks, invoices with their lines and
// registers, assets, purchases, entries...).  A row of a company with no
// branch of its own (idsucursal 0: customers), or of a table the company's
// branches share (suppliers, products, folio series), is copied to company
// 2; a row of branch 1 to branch 2 of company 1 and to both branches of
// company 2.  Every id a copy holds that names a copied row is moved to that
// row's copy, so each copy is a whole firm of its own.
//
// A company row of company 2 that names a branch row (a ledger line's
// account or document) names its copy in company 2's first branch; a column
// that names one table or another by a kind beside it (a ledger line's
// document, a purchase's) names the copy of the row of that kind; a copied
// CFDI has a fiscal folio of its own.
//
// The branches: company 1 keeps branch id 1 and gets id 2; company 2 gets
// ids 3 and 4.
struct FirmaDosEmpresas {
    static constexpr int Empresa2 = 2;
    static constexpr int Sucursal12 = 2, Sucursal21 = 3, Sucursal22 = 4;

    // Documents of company 1 branch 1 the demo firm has none of, so that the
    // readers of them have something to read: a journal entry of two lines
    // (123.45 charged and credited to one subaccount), a remission and a
    // receipt of the second customer, a salesman's commission on the first
    // invoice and the first supplier invoice's fiscal folio.
    static void siembra(db::Connection &c);
    // The documents of company 1 branch 1 the demo firm has none of, written
    // through the data layer as the windows write them, each number 1 of
    // June 2024: a cheque of 1,234.57 on the first bank account with one
    // line and its entry, a transfer and a debit-card payment, a deposit with
    // one slip of one line and its entry, a credit note of 11.60 of one line
    // applied to the first customer invoice, a supplier advance of 500.00 of
    // the first supplier, petty cash and a driver's settlement of one receipt
    // each, a quotation of one line, a purchase of the first supplier
    // invoice, a payroll, the journal entry's lines, a line on the remission
    // and on the receipt, the company's mail account, a lease on the first
    // invoice and a notary's complement on the second.  Gives what could not
    // be written.
    static QStringList siembraDocumentos();

    // Which copies a call writes: company 2 (its two branches with it),
    // company 1's second branch, or both.  A report of the whole company
    // (the taxes a company files, a report of every branch) is compared
    // with company 2's copies beside it, before its other branch has any.
    enum Copias { OtraEmpresa = 1, OtraSucursal = 2, Todas = 3 };

    // Writes the copies; gives the tables whose rows could not all be copied,
    // each with the database's message (empty when everything was).  Each
    // kind of copy is written once.
    static QStringList replica(db::Connection &c, Copias copias = Todas);

    // The rows of every table that are not company 1 branch 1's (a row of
    // another company, or of company 1 in another branch), one line per
    // table with its count and a hash of its rows: a save run for company 1
    // branch 1 must leave this as it found it.
    static QStringList ajenas(db::Connection &c);

    // The rows of every table that are not another's copy (company 1 branch
    // 1's, the firm's catalogues, and every row written after the copies),
    // each by its table and id with a hash of its values.
    using Huellas = QHash<QString, QHash<qint64, quint64>>;
    static Huellas propias(db::Connection &c);
    // What changed between two snapshots of propias(), per table: "t +a -b ~c"
    // (rows written, deleted, changed), the tables in order.
    static QStringList cambios(const Huellas &antes, const Huellas &despues);
};

}  // namespace qv::test
