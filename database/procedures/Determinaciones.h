#pragma once

// One computation of the provisional-payment determinations on both dating
// bases.  While an AmbasBases is open on this thread, stpGenerarCalculoISR;1
// and stpGenerarCalculoIETU;1 read what the two bases share once (the ISR's
// invoiced income, provisional payments, withholdings, subsidy,
// depreciation and returns; the collections of both bases in one pass; the
// IETU's figures of both bases in one run) and the call for the other basis
// takes them from here.  What is kept answers only a call of the same
// connection, company, branch and year, and it goes with the object: a
// later computation reads the books again.  Open it only around the calls
// of one computation, with no write to the books between them.
#include <memory>

namespace qv::procedures {

class AmbasBases {
public:
    AmbasBases();
    ~AmbasBases();
    AmbasBases(const AmbasBases &) = delete;
    AmbasBases &operator=(const AmbasBases &) = delete;

    struct Lecturas;

private:
    std::unique_ptr<Lecturas> lecturas_;
    Lecturas *anterior_ = nullptr;
};

}  // namespace qv::procedures
