#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace qv::documents {

// What the detailed customer statement asks of the database: the choices of
// its window for one layout.
struct ParametrosEdoCta {
    enum class Documento { Facturas, Recibos, Remisiones };
    enum class Periodo { ALaFecha, PorPeriodo, PorNoDocumento, PorConsecutivo };
    enum class Miembro { Pesos, Dolares, ClientesMN, ClientesDlls, PorFactura };

    Documento documento = Documento::Facturas;
    Periodo periodo = Periodo::ALaFecha;
    Miembro miembro = Miembro::Pesos;
    int idEmpresa = 0;
    int idSucursal = 0;
    int idMoneda = 0;  // the layout's currency
    QDate fechaCorte;
    int valorInicial = 0;
    int valorFinal = 0;
    int ejercicio = 0;
    int numReporte = 1;  // 1 pending, 2 paid, 3 all, 4 paid within the period
    QString estadoPago;  // "Pendiente de pago", "Pagado" or empty
    int idCliente = 0;   // 0: every customer
    int idVendedor = 0;  // 0: every salesman
    bool esEmpresaRezeve = false;
    // Firms that work with pre-invoices see each invoice's purchase order
    // and reference (`ordencompra`, `referencia`; empty on other documents).
    bool conPrefacturas = false;
    // The suppliers' invoices of one supplier type instead of the
    // customers' documents: one read with each payment's voucher data, the
    // supplier under the customer's column names (`numcliente`,
    // `nomcliente`), the supplier's invoice number as `numdocumento` and
    // the days still to run (pesos) or overdue (dollars) as `diasvencidos`.
    bool proveedores = false;
    QString tipoProveedor;
};

// The statement query of one layout: the rows of the document kind's payment
// register view (a registration row "Alta" and one row per payment, each
// repeating its document), restricted by company, branch, currency, states,
// period, payment state at a cut-off date and customer, in an order that
// keeps the rows of one customer and of one document together.  Every value
// is bound; the text holds only names and fixed words.
class ConsultaEdoCtaCtes {
public:
    // The SQL text and its values.  `fechaCorteSaldo` is the cut-off of the
    // pending / paid restriction: set by the period (the date, the end of
    // the period, none for a number range) and left as it was for
    // "Por Consecutivo", which reuses the previous run's.
    // Each row carries its register row as `idregistro` (and, with the
    // remission invoices, `parte`: 1 the invoice's own rows, 2 those of the
    // remissions it bills).
    static QString compone(const ParametrosEdoCta &p, QDate &fechaCorteSaldo, QVariantMap &valores);
    // The payment references of the same rows, only of those that name a
    // deposit slip, cheque, note, advance or payment complement, under
    // `parte` and `idregistro`, in no order: a statement of many thousands
    // of rows joins the voucher tables only where there is a voucher.
    // `fechaCorteSaldo` is the one compone left.
    static QString referencias(const ParametrosEdoCta &p, QDate fechaCorteSaldo, QVariantMap &valores);
};

}  // namespace qv::documents
