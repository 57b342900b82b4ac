#pragma once

// Many deposit vouchers saved together (an import's run of vouchers that
// collect other income, peso invoices into a peso account, a loan in pesos
// owed back to a sundry creditor, or any of them together): each
// table's rows by one prepared statement run per row, the statements of a
// step sent without waiting for each answer, the invoices' register rows and
// lines of consecutive vouchers in one call that checks and moves their
// balances together, the movement numbers taken as one block, each
// deposit's total moved once by the vouchers linked to it, and every
// voucher's ledger lines in one posting.  The rows, numbers and totals are
// the ones GuardadoFicha writes voucher after voucher, in the same order,
// after the same checks (the voucher's number free in its deposit, each
// invoice's payment within its balance, its lines adding up to its value,
// its movement balanced, its link to the deposit written), built by the
// invoice saver's own steps.  Any refusal throws: the caller's level for the
// run is rolled back whole and the vouchers are saved again one by one,
// which refuse with their own message.
#include "data/Tfunc.h"
#include "treasury/depositos/CobranzaFacturas.h"
#include "treasury/depositos/EstadoDeposito.h"

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace qv::depositos {

class GuardadoFichasLote {
public:
    // The deposit of each bank account, year and month (its number is its
    // month) already known to the caller.
    using Depositos = std::map<std::tuple<int, int, int>, int>;

    // Whether a voucher checked for saving (its balance cleared), with the
    // rows of its invoice grid, can go in a run: on its typed number it
    // collects other income, invoices, a loan or any of them, and nothing
    // else; its invoices in pesos, paid into a peso account, with no
    // exchange adjustment to their register rows; its loan in pesos, into a
    // peso account.
    static bool deLote(const EstadoDeposito &e, const std::vector<FilaFactura> &facturas = {});

    // The invoice rows were read with the balances the block starts from:
    // an invoice two vouchers of one block collect refuses the block (the
    // second would be written against the balance before the first).
    // A loan's creditor document and line name `prestamista`, as
    // GuardaCobranzaPrestamoExterno's.
    void agrega(const EstadoDeposito &e, std::vector<FilaFactura> facturas = {}, const QString &prestamista = {});
    std::size_t size() const { return fichas_.size(); }
    void vacia() {
        fichas_.clear();
        facturas_.clear();
        repetida_ = false;
    }

    // Writes every voucher kept, in order, inside the caller's open level
    // (which must be rolled back when this throws DbError).  The deposits it
    // created are added to `depositos` once every voucher was written.
    void guarda(Depositos &depositos);

private:
    struct Ficha {
        EstadoDeposito e;
        std::vector<FilaFactura> facturas;
        // The invoice saver's rows, register rows and lines, and their ids.
        std::vector<const FilaFactura *> cobradas;
        std::vector<Tfunc::CobroFactura> cobros;
        std::vector<std::pair<int, int>> ids;
        QString prestamista;
    };
    void escribeLineas(EstadoDeposito &trabajo, LecturaCobros &lectura, const EstadoDeposito &tipoOtros,
                       const EstadoDeposito &tipoPrestamo);
    void altaAcreedores();
    std::vector<Ficha> fichas_;
    std::set<int> facturas_;
    bool repetida_ = false;
};

}  // namespace qv::depositos
