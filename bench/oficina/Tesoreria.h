#pragma once

// The purchases and treasury desk of a clerk of the office load: supplier
// invoices typed as a CFDI without folio (the number the window proposes),
// payments by cheque and by transfer of the pending invoices of the demo
// supplier of goods, transfers to the firm's other bank account (whose
// voucher lands in that account's deposit of the month), and deposit
// vouchers of other income in this month's deposit of the demo bank account.  Every clerk works on that one supplier
// and that one deposit, where the payment receipts' vouchers land too, so
// two clerks meet there at once.  Each document goes through the checks and
// the save its window runs, with the globals of the clerk's login (func,
// dbmAdministrativo, qry).
#include <QString>

#include <initializer_list>
#include <memory>
#include <random>
#include <utility>

namespace oficina {

// What a desk needs of the firm, each named with its id: false with the
// first missing one ("falta ...") in `porque`.
bool completos(std::initializer_list<std::pair<const char *, int>> requeridos, QString &porque);

class Tesoreria {
public:
    Tesoreria();
    ~Tesoreria();

    // The accounts and the supplier of the demo firm; false with why.
    bool prepara(QString &porque);

    // What a document came to: `clase` names the kind saved ("factura
    // proveedor", "cheque", "transferencia", "traspaso", "ficha"); null when
    // nothing was saved, with `aviso` saying why (empty: nothing to do).
    struct Hecho {
        const char *clase = nullptr;
        QString aviso;
    };
    Hecho facturaProveedor(std::mt19937 &azar);
    // One to three of the supplier's oldest pending invoices, paid whole.
    Hecho pago(std::mt19937 &azar, bool cheque);
    // A transfer to the firm's other bank account.
    Hecho traspaso(std::mt19937 &azar);
    // A cheque paying one or two of the year's pending petty-cash
    // reimbursements, the oldest first: where the other clerks look too.
    Hecho reembolsoCaja(std::mt19937 &azar);
    Hecho ficha(std::mt19937 &azar);

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};

}  // namespace oficina
