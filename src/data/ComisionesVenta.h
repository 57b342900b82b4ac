#pragma once
// A salesman's commission booked by a save with its other ledger lines (a
// deposit voucher, an invoice): the salesmen and the company's commission
// accounts read once per save (or once per run of many saves), the amounts
// worked out as stpAltaComisionesConta works them, the record numbered and
// written here and its ledger lines handed back whole for the save's own
// posting.  What the call would refuse (a salesman not read, without his
// own subaccount, a commission account missing) is left to it, so its codes
// and texts answer as always.
#include "data/MovimientosContables.h"
#include "platform/money/Currency.h"

#include <QString>

#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qv::data {

class ComisionesVenta {
public:
    // What the commission reads of its invoice and of the register row that
    // collects it.
    struct Cobro {
        int idFactura = 0;
        // 0: the invoice's current register row (a new invoice's only one),
        // read by the record's insert.
        int idFacturaRegistro = 0;
        int idFicha = 0, numMovimiento = 0, idSucursal = 0, idMoneda = 0;
        QString numFactura;
        qv::Currency cobrado, subtotal, total;
    };

    enum class Vendedor { NoLeido, SinSubcuenta, ConSubcuenta };
    // The salesman of the session's company, read once: NoLeido when he is
    // not one of its salesmen.
    Vendedor vendedor(int idVendedor);

    // Records the commission of `idVendedor` on `c` and appends its ledger
    // lines (the expense and IVA to the debit, the salesman and the
    // retentions to the credit, those with an amount) to `lineas`: the
    // record's id.  0 when it is left to the call, nothing done.  A refused
    // write throws db::DbError.
    qint64 registra(int idVendedor, const Cobro &c, std::vector<MovimientoContable> &lineas);
    // True when registra() would record the commission (and take its number).
    bool registraria(int idVendedor, const Cobro &c);
    // The numbers of the commissions registra() is about to record on these
    // invoices (one each; an invoice listed twice gets two), taken together
    // inside the save's unit of work: registra() then uses them in turn
    // instead of taking its own, so the records get the numbers one call
    // each would give.  Numbers still held from an earlier call are dropped.
    void numera(const std::vector<int> &facturas);
    // Drops the numbers numera() took that no registra() used.
    void olvidaNumeros() { numeros_.clear(); }

private:
    struct Datos {
        QString tipoComision;
        qint64 porcentaje = 0;
        bool fisica = false;
        int cuenta = 0, idRFC = 0;
    };
    const std::optional<Datos> &datos(int idVendedor);
    // A company account by fixed name (0: none).
    int cuentaFija(const char *nomFijo);

    std::map<std::pair<int, int>, std::optional<Datos>> vendedores_;
    std::map<std::pair<int, QString>, int> cuentas_;
    std::map<int, std::deque<qint64>> numeros_;
};

}  // namespace qv::data
