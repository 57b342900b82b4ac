#pragma once

// Many deposit vouchers saved together (an import's run of vouchers that
// collect other income alone): each table's rows by one prepared statement
// run per row, the statements of a step sent without waiting for each
// answer, the movement numbers taken as one block, each deposit's total
// moved once by the vouchers linked to it, and every voucher's ledger lines
// in one posting.  The rows, numbers and totals are the ones GuardadoFicha
// writes voucher after voucher, in the same order, after the same checks
// (the voucher's number free in its deposit, its lines adding up to its
// value, its movement balanced, its link to the deposit written).  Any
// refusal throws: the caller's level for the run is rolled back whole and
// the vouchers are saved again one by one, which refuse with their own
// message.
#include "treasury/depositos/EstadoDeposito.h"

#include <map>
#include <tuple>
#include <vector>

namespace qv::depositos {

class GuardadoFichasLote {
public:
    // The deposit of each bank account, year and month (its number is its
    // month) already known to the caller.
    using Depositos = std::map<std::tuple<int, int, int>, int>;

    // Whether a voucher checked for saving (its balance cleared) can go in
    // a run: it collects other income alone, on its typed number.
    static bool deLote(const EstadoDeposito &e);

    void agrega(const EstadoDeposito &e) { fichas_.push_back(e); }
    std::size_t size() const { return fichas_.size(); }
    void vacia() { fichas_.clear(); }

    // Writes every voucher kept, in order, inside the caller's open level
    // (which must be rolled back when this throws DbError).  The deposits it
    // created are added to `depositos` once every voucher was written.
    void guarda(Depositos &depositos);

private:
    std::vector<EstadoDeposito> fichas_;
};

}  // namespace qv::depositos
