#pragma once

// Invoice collections of a deposit voucher without widgets: the rows of the
// invoice grid, the spread of the voucher's value over them ("Repartir
// cantidades"), the load of one invoice and the saver that writes, per
// invoice with an amount, its register row, its voucher line, its ledger
// lines and its salesman's commission.
//
// Currencies: D = the invoice is in dollars, P = the bank account is in
// pesos.  The amount collected A is in the invoice's currency, or in the
// account's for a peso invoice paid into an account not in pesos.  A dollar
// invoice paid into a peso account splits the pesos received into its own
// pesos value (A + q, q the fluctuation at the invoice's rate) and the day's
// exchange gain or loss d.
#include "data/Tfunc.h"
#include "treasury/depositos/EstadoDeposito.h"

#include <QDate>
#include <map>
#include <optional>
#include <vector>

namespace qv::depositos {

class ContabilidadCobro;

// One row of the invoice grid.
struct FilaFactura {
    QString numFacComp;  // "Factura No."
    QString cliente;
    QDate fecha;
    qv::Currency importe, saldo;   // total and balance before this voucher
    qv::Currency cobrado;          // A, "Importe Cobrado"
    qv::Currency fluctuacion;      // q, "Fluct.Camb."
    qv::Currency perdidaUtilidad;  // d, "Perd./Ut.Camb."
    int idFactura = 0;
    QString nomCtaIVA;
    qv::Currency iva;
    std::optional<bool> enDolares, sePagaEnPesos;  // empty when the row does not say
    qv::Rate tipoCambio;                           // the invoice's own rate
    // A dollar invoice's fluctuation as its entry charged it (0: unknown,
    // then the collected dollars' pesos at its rate less the dollars).
    qv::Currency fluctuacionFactura;
    int idCliente = 0, idCtaCliente = 0, idRFC = 0;
    qv::Currency importePagarDlls;  // pesos at the day's rate (D and P), else A
    qv::Currency retIVA;
    QString nomCtaRetIVA;
    bool marcada = false;  // ticked for removal
    // Read with the row when its loader had them (empty: read at the save).
    std::optional<qv::Currency> ieps;
    std::optional<int> idVendedor;
};

// The rows' totals into the voucher state (collected, fluctuation, gain or
// loss), then the voucher balance.
void totalesFacturas(EstadoDeposito &e, const std::vector<FilaFactura> &filas);

// "Repartir cantidades": fills the rows in order, each up to its balance,
// until the voucher's free value is used up.  Refused (message, nothing
// more) when a row needs the day's rate and it is missing; rows already
// handled keep their new amounts.
QString reparteFacturas(EstadoDeposito &e, std::vector<FilaFactura> &filas);

// The exchange split of a row whose amount the user typed (D and P only).
void recalculaFilaEditada(const EstadoDeposito &e, FilaFactura &f);

// The messages of a load of one invoice by id or typed number, and whether a
// row was added.
struct CargaFactura {
    QString mensajes;          // collected, shown once at the end of the load
    QString mensajeInmediato;  // "Ya está saldada la factura: " ...
    bool faltaTipoCambio = false;
};
// Adds one invoice (by id, or by its typed text when the id is 0) to the
// rows, computing its amounts against what the voucher has left.  Invoices
// of another company are not found.
void agregaFactura(EstadoDeposito &e, std::vector<FilaFactura> &filas, const QString &texto, int idFactura,
                   bool esElectronica, CargaFactura &carga);
// What agregaFactura reads of an invoice of the current company: its row of
// the invoice view, the subaccounts its own ledger lines used for its IVA
// and its withholding, its customer's account and RFC.
struct FacturaLeida {
    QString estado, tipoMoneda, numFacComp, numCliente, nomCliente;
    QDate fecha;
    qv::Currency total, saldo, iva, retIVA, fluctuacion;
    qv::Rate tipoCambio;
    int idCliente = 0;
    QString nomCtaIVA, nomCtaRetIVA;
    bool conCliente = false;  // the customer's row was found
    int idCtaCliente = 0, idRFC = 0;
};
// One invoice's reads (empty: not found); many invoices' in a few
// statements, each customer and RFC read once (those not found left out).
std::optional<FacturaLeida> leeFactura(int idFactura);
std::map<int, FacturaLeida> leeFacturas(const std::vector<int> &ids);
// agregaFactura of an invoice already read (`leida` null: not found).
void agregaFacturaLeida(EstadoDeposito &e, std::vector<FilaFactura> &filas, const QString &texto, int idFactura,
                        const FacturaLeida *leida, CargaFactura &carga);

// The invoices of a customer of the current company with a balance, as
// (numfaccomp, idfactura) in serie and number order.
std::vector<std::pair<QString, int>> facturasConSaldo(int idCliente);

// A typed document number split at its first digit: "A1523" is serie "A",
// number 1523.
std::pair<QString, int> NumDocumentoBuscado(const QString &texto);
// The fixed name of the subaccount under `mayor` ("IVA POR COBRAR") that the
// document's own ledger lines used ("Fac", "Nota", "Rem"); empty when none.
QString cuentaIVADocumento(const QString &documento, int idDocumento, const QString &mayor);

// What the IEPS shares and the salesmen's commissions of the invoices
// `facturas` need, read in a few statements for the whole voucher and handed
// to `conta` (ContabilidadCobro::conoceFactura); `deFactura` gets each
// invoice's salesman and IEPS.
void leeFacturasCobradas(const std::vector<int> &facturas, ContabilidadCobro &conta,
                         std::map<int, std::pair<int, qv::Currency>> &deFactura);

// The saver's steps, for one voucher's rows or for many vouchers saved
// together (GuardadoFichasLote).  What it reads once for its rows: each
// customer's account and fluctuation account, each invoice's salesman and
// IEPS (the IEPS shares and commissions handed to `conta`).
struct LecturaCobros {
    std::map<int, std::pair<int, int>> cuentasCliente;
    std::map<int, std::pair<int, qv::Currency>> deFactura;
};
void leeCobros(const std::vector<FilaFactura> &filas, ContabilidadCobro &conta, LecturaCobros &l);
// Every row with an amount checked, its register row and voucher line made
// ready in `cobros` (its row in `cobradas`); false at the first refused row,
// its sentence appended to e.MensajeErrores.
bool preparaCobros(EstadoDeposito &e, const std::vector<FilaFactura> &filas, LecturaCobros &l,
                   std::vector<const FilaFactura *> &cobradas, std::vector<Tfunc::CobroFactura> &cobros);
// The sentence of a refusal of Tfunc::AltaCobrosFacturas (its code, the
// refused row's invoice).
void rechazoCobros(EstadoDeposito &e, int codigo, const QString &numFacComp);
// The ledger lines and salesmen's commissions of the rows written, `ids`
// their register rows and lines in the order of `cobradas`; false at the
// first failure, its sentence appended to e.MensajeErrores.
bool contabilizaCobros(EstadoDeposito &e, const std::vector<const FilaFactura *> &cobradas,
                       const std::vector<Tfunc::CobroFactura> &cobros, const std::pair<int, int> *ids, LecturaCobros &l,
                       ContabilidadCobro &conta);

// The saver of the voucher save: one register row, voucher line and ledger
// lines per row with an amount.  Every row is checked first, then the
// register rows and lines of all of them are written in one call and the
// ledger lines posted together; appends to e.MensajeErrores and sets
// e.HayErrores at the first failing row.
void GuardaCobranzaFacturas(EstadoDeposito &e, const std::vector<FilaFactura> &filas, ContabilidadCobro &conta);

}  // namespace qv::depositos
