#pragma once

// The ledger lines of one collected document, or of one amount of a
// collection type that is not a document, under the voucher's movement: the
// savers of the collection types call it once per document or amount after
// writing its voucher line and register row.  The lines credit the customer
// or the counter-account for what the bank received, move the paid share of
// IVA from pending to collected, and carry exchange differences to the
// fluctuation and exchange gain or loss accounts, so that with the voucher's
// bank cargo the movement balances.
#include "data/ComisionesVenta.h"
#include "data/PartesIEPS.h"
#include "data/Tfunc.h"
#include "treasury/depositos/EstadoDeposito.h"

#include <map>
#include <optional>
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
    // The salesman's commission of the invoice e.IDFactura (on its register
    // row e.IDFacturaRegistro), stored on the voucher line just written.
    void GuardaComisionVendedor(int idFichaDetalle);

    // While gathering, the lines are kept and posted together by postea()
    // (one call for many documents' lines); a line that the single posting
    // would refuse on its face, and every posting of another kind (an IEPS
    // share or a commission not worked out here), first posts what was kept,
    // so the lines keep their order.
    // A saver that gathers calls postea() before it ends; what is still kept
    // when gathering stops is dropped (the voucher failed).
    void agrupaLineas(bool agrupa);
    // Gathers from its making to its end (the kept lines dropped when the
    // saver stops early).
    struct Agrupadas {
        explicit Agrupadas(ContabilidadCobro &c) : c(c) { c.agrupaLineas(true); }
        ~Agrupadas() { c.agrupaLineas(false); }
        Agrupadas(const Agrupadas &) = delete;
        Agrupadas &operator=(const Agrupadas &) = delete;
        ContabilidadCobro &c;
    };
    // Posts the kept lines; a refusal appends the library's text and the
    // refused line's sentence, as its single posting would.
    bool postea();
    // The kept lines of movement `numMovimiento` not written yet, as
    // (cargos, abonos): what a balance check of the movement adds to the
    // written ones.
    std::pair<qv::Currency, qv::Currency> guardadas(int numMovimiento) const;

    // The line linea() posts, as the posting takes it.
    static Tfunc::MovimientoContable movimiento(const EstadoDeposito &e, const char *tipo, int cuenta,
                                                qv::Currency importe, const QString &documento, int idDocumento,
                                                bool conTipoCambio, const QString &numDocumento = QString());
    // One line under the voucher's movement naming the voucher and the
    // document (and its number, when given); a refusal appends the library's
    // text and `mensaje`.
    bool linea(const char *tipo, int cuenta, qv::Currency importe, const QString &documento, int idDocumento,
               bool conTipoCambio, const QString &mensaje, const QString &numDocumento = QString());

    // What an invoice's IEPS share and its salesman's commission need, read
    // by a saver for all the voucher's invoices at once, and what its
    // register row of this voucher records as paid: with them, while
    // gathering, the invoice's two IEPS lines are worked out here and kept
    // with the other lines, as stpGuardarContaIEPS would post them, and its
    // commission is recorded here with its lines kept likewise, as
    // stpAltaComisionesConta would book it (the salesman and the company's
    // commission accounts read once per voucher), instead of a call each.
    // An invoice not read, or one that those calls would refuse (its kind, a
    // missing account, a salesman without subaccount), still goes through
    // the call, which answers the refusal as always.
    struct DatosFactura {
        QString tipoFactura, numFacComp, numFactura;
        qv::Currency ieps, total, subtotal;
        int idSucursal = 0, idMoneda = 0;
    };
    void conoceFactura(int idFactura, DatosFactura datos) {
        partesIEPS_.conoce(idFactura, {datos.tipoFactura, datos.numFacComp, datos.ieps, datos.total});
        facturas_[idFactura] = std::move(datos);
    }
    void conoceCobro(int idFacturaRegistro, qv::Currency cantidadPagada) {
        cobros_[idFacturaRegistro] = cantidadPagada;
    }
    // The commissions this voucher is about to record here, numbered
    // together (one wait) instead of one by one: each invoice whose
    // commission GuardaComisionVendedor() will work out here, in the order
    // it will be called.  An invoice left to its call takes no number here.
    struct ComisionPorCobrar {
        int idVendedor = 0, idFactura = 0, idFacturaRegistro = 0;
    };
    void numeraComisiones(const std::vector<ComisionPorCobrar> &cobros);
    // Every invoice's IEPS and commission through their own calls, as a
    // single collection posts them (what the kept lines are held to).
    bool porLlamada = false;

private:
    enum Umbral { SinUmbral, ConUmbral };
    bool falla(const QString &texto);
    bool fluctuacionBanco();
    bool cuentasDolares(bool bancoSinPesos);
    bool lineasIVA(qv::Currency iva, const QString &documento, int idDocumento, const QString &sinCobrado,
                   const QString &fallaPorCobrar, const QString &fallaCobrado, const QString &sinPorCobrar);
    bool retencionIVA(qv::Currency retencion);
    // The invoice's IEPS share of `pagado` (in the invoice's currency),
    // posted in pesos: a dollar invoice's at `tipoCambioFactura`.
    bool ieps(int idDocumento, qv::Currency pagado, qv::Rate tipoCambioFactura);
    bool fluctuacionDocumento(const QString &documento, int idDocumento, qv::Rate tipoDocumento, bool conPesos,
                              Umbral umbral);
    qv::Currency proporcion(qv::Currency x) const;
    // The same share of a document's amount in another currency, in pesos:
    // the amount converted at the document's rate once to cents, then its
    // share.
    qv::Currency proporcionEnPesos(qv::Currency x, qv::Rate tipoCambio) const;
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

    // The commission of e.IDFactura's salesman worked out and recorded here,
    // its lines kept: false when it is left to its call (nothing done).
    bool comisionAgrupada(int idVendedor, int idFichaDetalle);
    // What the commission of an invoice collected on `idFacturaRegistro`
    // reads, when it is worked out here.
    std::optional<data::ComisionesVenta::Cobro> cobroAgrupado(int idFactura, int idFacturaRegistro) const;

    EstadoDeposito &e;
    std::map<std::pair<int, QString>, int> subcuentas_;
    std::map<int, DatosFactura> facturas_;
    std::map<int, qv::Currency> cobros_;
    cobros::PartesIEPS partesIEPS_;
    // The salesmen and the commission accounts, read once per voucher.
    data::ComisionesVenta comisiones_;

    // The kept lines, each whole, and each one's refusal sentence.
    bool agrupa_ = false;
    std::vector<Tfunc::MovimientoContable> lineas_;
    std::vector<QString> mensajes_;
};

}  // namespace qv::depositos
