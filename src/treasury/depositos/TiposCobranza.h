#pragma once

// The collection types a deposit voucher applies its money to, the panel of
// the capture window that each one opens, the accounts it is admitted on,
// and the payment data a voucher line of each type carries.
#include <QString>

namespace qv::depositos {

// The panels of the capture window, one per collection type of the main list.
enum class Panel {
    Ninguno,
    Facturas,
    NotasCargo,
    FactorajeMN,
    FactorajeDlls,
    Recibos,
    Remisiones,
    Traspaso,
    Anticipos,
    OtrosDepositos,
};

struct TipoCobranza {
    const char *nombre;  // as the catalogue spells it
    Panel panel;
    const char *grupo;  // object name of the panel's group in the window
    bool soloPesos;     // refused on an account in another currency
    bool soloFiscal;    // refused on a non-fiscal account
};

// The type of a name of the main list (the spellings the catalogue has used
// for the same type included); nullptr for "[Seleccione]" or an unknown text.
const TipoCobranza *tipoCobranza(const QString &nombre);

// What the capture window answers when the type is chosen on the account:
// empty when its panel may open.
QString admisionTipo(const QString &nombre, bool cuentaEnPesos);

// Receipts may go to a fiscal account only in the travel agencies.
bool permiteRecibosFiscal(const QString &claveEmpresa);

// The payment data of one collection type ("Tipo Cobro", "Numero", "Banco
// Origen", "Num Cta Origen") that its voucher lines carry.
struct DatosCobro {
    QString formaPago;  // empty when the list shows "[Seleccione]"
    int numCobro = 0;
    int idBancoSAT = 0;
    QString numCtaOrig;
};

// "Efectivo" needs no bank nor number; a transfer copies the voucher number.
bool esEfectivo(const QString &formaPago);
bool esTransferencia(const QString &formaPago);

}  // namespace qv::depositos
