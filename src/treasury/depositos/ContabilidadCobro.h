#pragma once

// The ledger lines of one collected document, or of one amount of a
// collection type that is not a document, under the voucher's movement: the
// savers of the collection types call it once per document or amount after
// writing its voucher line and register row.  The lines credit the customer
// or the counter-account for what the bank received, move the paid share of
// IVA from pending to collected, and carry exchange differences to the
// fluctuation and exchange gain or loss accounts, so that with the voucher's
// bank cargo the movement balances.
#include "data/Tfunc.h"
#include "treasury/depositos/EstadoDeposito.h"

#include <map>
#include <utility>
#include <vector>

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

    // While gathering, the lines are kept and posted together by postea()
    // (one call for many documents' lines); a line that the single posting
    // would refuse on its face, and every posting of another kind (an IEPS
    // share not worked out here, commissions), first posts what was kept, so
    // the lines keep their order.
    // A saver that gathers calls postea() before it ends; what is still kept
    // when gathering stops is dropped (the voucher failed).
    void agrupaLineas(bool agrupa);
    // Posts the kept lines; a refusal appends the library's text and the
    // refused line's sentence, as its single posting would.
    bool postea();

    // One line under the voucher's movement naming the voucher and the
    // document (and its number, when given); a refusal appends the library's
    // text and `mensaje`.
    bool linea(const char *tipo, int cuenta, qv::Currency importe, const QString &documento, int idDocumento,
               bool conTipoCambio, const QString &mensaje, const QString &numDocumento = QString());

    // What an invoice's IEPS share needs, read by a saver for all the
    // voucher's invoices at once: with it, while gathering, the invoice's two
    // IEPS lines are worked out here and kept with the other lines, as
    // stpGuardarContaIEPS would post them, instead of a call of their own.
    // An invoice not read, or one whose share that call would refuse (its
    // kind, a missing IEPS subaccount), still goes through the call, which
    // answers the refusal as always.
    struct FacturaIEPS {
        QString tipoFactura, numFacComp;
        qv::Currency ieps, total;
    };
    void conoceIEPS(int idFactura, FacturaIEPS datos) { iepsFacturas_[idFactura] = std::move(datos); }
    // Every invoice's IEPS through its own call, as a single collection posts
    // it (what the kept lines are held to).
    bool iepsPorLlamada = false;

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

    // The two "IEPS" subaccounts of a sale's (true) or a purchase's share,
    // read once per voucher; 0 when one is missing.
    std::pair<int, int> cuentasIEPS(bool venta);

    EstadoDeposito &e;
    std::map<std::pair<int, QString>, int> subcuentas_;
    std::map<int, FacturaIEPS> iepsFacturas_;
    std::map<bool, std::pair<int, int>> cuentasIEPS_;

    // The kept lines, with what they share and each one's refusal sentence.
    struct Encabezado {
        int idEmpresa = 0, numMovimiento = 0, idFicha = 0, numPoliza = 0, ejercicio = 0, mes = 0;
        QString tipoPoliza;
        QDate fecha;
        bool operator==(const Encabezado &) const = default;
    };
    Encabezado encabezado() const;
    bool agrupa_ = false;
    Encabezado encabezado_;
    std::vector<Tfunc::LineaContable> lineas_;
    std::vector<QString> mensajes_;
};

}  // namespace qv::depositos
