#pragma once

#include "tests/data/TfuncFixture.h"

namespace qv::test {

// The demo firm plus the catalogue rows it lacks: a few SAT keys, the
// months of the global invoice, colonias, and a bank account's payments and
// deposit vouchers of May 2024 for the statement lists.
class ListasDb : public TfuncDb {
protected:
    void SetUp() override;

    // Runs a statement on the central database.
    void execCentral(const QString &sql);
    // The ledger account id of the demo bank account.
    int cuentaBanco();
    int contar(const QString &sql);
};

}  // namespace qv::test
