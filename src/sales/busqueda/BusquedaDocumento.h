#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace qv::db {
class Connection;
}

namespace qv::sales {

// The seven kinds the document search finds, in the order its list shows them.
enum class TipoBusqueda { FacturaCliente, FacturaProveedor, Remision, Recibo, Cheque, Transferencia, Ficha };

// "Facturas (Clientes)", ..., "Ficha".
const QStringList &nombresTipoBusqueda();
bool esBancario(TipoBusqueda t);

// What the search asks for.
struct PeticionBusqueda {
    TipoBusqueda tipo = TipoBusqueda::FacturaCliente;
    QString numero;          // as typed
    int mes = 0;             // transfers and deposit vouchers
    int idCuentaBanco = 0;   // the bank account's ledger account (cheques, transfers, vouchers)
    int idProveedor = 0;     // a supplier invoice's supplier, once picked
    bool muestraRC = false;  // deposits show their voucher number
};

// One line of the document (services, goods or bank breakdown).
struct LineaBuscada {
    QString descripcion, cantidad, precio;
    Currency subtotal, iva, ieps, retIVA, retISR, total;
};

// One payment of the document's history, with the balance before it.
struct PagoBuscado {
    QString descripcion;
    QDate fecha;
    Currency saldo, cantidad;
};

struct DocumentoBuscado {
    int id = 0;
    QString numero;  // as shown ("5-12" for a transfer of May)
    QDate fecha;
    QString persona;  // "No: n,    name,    RFC: XXXX-XXXXXX-XXX"
    QString clasificacion;
    QString liquidacion, factura;  // a remission's truck settlement and invoice
    std::vector<LineaBuscada> lineas;
    Currency subtotal, iva, ieps, retIVA, retISR, total;  // sums of the lines
    bool conIEPS = true;                                  // remissions and receipts leave the IEPS cells empty
    std::vector<PagoBuscado> pagos;
    Currency saldoActual, pagado;
    // A supplier-invoice number that several suppliers hold: the picker
    // chooses one and the search runs again with it.
    bool variosProveedores = false;
    QString mensaje;  // the refusal; empty when found
    bool ok() const { return id > 0 && mensaje.isEmpty(); }
};

// Finds one document of the company and branch by kind and number, with its
// lines, sums and payment history.  It only reads.
DocumentoBuscado buscaDocumento(db::Connection &c, int idEmpresa, int idSucursal, const PeticionBusqueda &p);

// "XXXX-XXXXXX-XXX".
QString rfcConGuiones(const QString &rfc);

}  // namespace qv::sales
