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
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace qv::procedures {

// The IETU rate of a year as a percent in ten-thousandths: 16.5 % in 2008
// and 17 % in 2009 (the law's transitory provisions), 17.5 % from 2010
// (LIETU art. 1).  None before 2008, when the law came into force, nor from
// 2014: the decree that issued the current LISR abrogated the IETU law from
// 1 January 2014.
std::optional<qint64> tasaIETU(int ejercicio);
// Why a year has no IETU ("El IETU se abrogó a partir de 2014"); empty for
// a year that has it.
QString sinIETU(int ejercicio);
// What stpGenerarCalculoIETU;1 returns for a year without IETU: nothing is
// computed.
inline constexpr int kSinIETU = -2;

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
