#pragma once

// The ledger lines of one collected document, or of one amount of a
// collection type that is not a document, under the voucher's movement: the
// savers of the collection types call it once per document or amount after
// writing its voucher line and register row.  The lines credit the customer
// or the counter-account for what the bank received, move the paid share of
// IVA from pending to collected, and carry exchange differences to the
// fluctuation and exchange gain or loss accounts, so that with the voucher's
// bank cargo the movement balances.
#include "treasury/depositos/EstadoDeposito.h"

#include <map>
#include <utility>

namespace qv::depositos {

class ContabilidadCobro {
public:
    explicit ContabilidadCobro(EstadoDeposito &estado) : e(estado) {}

    // Posts the lines of the journal case named by e.TipoCobranza.  The first
    // missing account or refused line appends its sentence (after the
    // library's error text) to e.MensajeErrores, sets e.HayErrores and posts
    // nothing more; on success the voucher is at save step 3.
    void GuardaContabilidadCobro();
    // The salesman's commission of the invoice e.IDFactura, stored on the
    // voucher line just written.
    void GuardaComisionVendedor(int idFichaDetalle);

    // One line under the voucher's movement naming the voucher and the
    // document; a refusal appends the library's text and `mensaje`.
    bool linea(const char *tipo, int cuenta, qv::Currency importe, const QString &documento, int idDocumento,
               bool conTipoCambio, const QString &mensaje);

private:
    enum Umbral { SinUmbral, ConUmbral };
    bool falla(const QString &texto);
    bool fluctuacionBanco();
    bool cuentasDolares(bool bancoSinPesos);
    bool lineasIVA(qv::Currency iva, const QString &documento, int idDocumento, const QString &sinCobrado,
                   const QString &fallaPorCobrar, const QString &fallaCobrado, const QString &sinPorCobrar);
    bool retencionIVA(qv::Currency retencion);
    bool ieps(int idDocumento);
    bool fluctuacionDocumento(const QString &documento, int idDocumento, qv::Rate tipoDocumento, bool conPesos,
                              Umbral umbral);
    qv::Currency proporcion(qv::Currency x) const;
    // The subaccount of a main account by its fixed name, read once per
    // voucher: every document of a voucher names the same few tax accounts.
    int subcuenta(int idCtaMayor, const QString &nomFijo);

    bool factura();
    bool notaCargo();
    bool anticipo();
    bool factoraje(bool dolares);
    bool remision();
    // The amounts that are not customer documents; `conocido` false when the
    // type names no case (nothing is posted).
    bool otroDeposito(bool &conocido);

    EstadoDeposito &e;
    std::map<std::pair<int, QString>, int> subcuentas_;
};

}  // namespace qv::depositos
