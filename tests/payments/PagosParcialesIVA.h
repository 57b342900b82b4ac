#pragma once

// Invoices of odd amounts paid in parts, one payment after the other, with
// the IVA each payment must move from "por recuperar" to "recuperado",
// worked by hand: IVA × paid ÷ total rounded once to cents, and the payment
// that settles the invoice takes what the earlier ones left, so the whole
// IVA is recovered and nothing stays behind.  The same figures for every
// road that pays a supplier's invoice (invoices, fixed assets).

#include <vector>

namespace qv::test {

struct PagoParcialIVA {
    const char *importe, *iva;
};

struct CasoPagosParcialesIVA {
    const char *subtotal, *iva, *total;
    std::vector<PagoParcialIVA> pagos;
};

inline const std::vector<CasoPagosParcialesIVA> &casosPagosParcialesIVA() {
    static const std::vector<CasoPagosParcialesIVA> casos = {
        // 160,000 × 300,000 ÷ 1,160,000 = 41,379.3103 three times (a quotient
        // first, 300,000 ÷ 1,160,000 = 0.2586, moved 41,376.00); the last
        // 260,000 takes 160,000 − 3 × 41,379.31 = 35,862.07.
        {"1000000",
         "160000",
         "1160000",
         {{"300000", "41379.31"}, {"300000", "41379.31"}, {"300000", "41379.31"}, {"260000", "35862.07"}}},
        // 160 × 333.33 ÷ 1,160 = 45.9765 twice; the last 493.34 takes
        // 160 − 91.96 = 68.04, where its own share, 68.0469, is 68.05 and
        // would leave −0.01 "por recuperar".
        {"1000", "160", "1160", {{"333.33", "45.98"}, {"333.33", "45.98"}, {"493.34", "68.04"}}},
        // 160 × 0.01 ÷ 1,160 = 0.0014 moves nothing; the rest takes 160.00.
        {"1000", "160", "1160", {{"0.01", "0.00"}, {"1159.99", "160.00"}}},
    };
    return casos;
}

}  // namespace qv::test
