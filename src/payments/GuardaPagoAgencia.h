#pragma once

// A payment of a travel agency's purchases without a window: the spread of
// its amount over the supplier invoices of the purchases (lowest folio
// first), the checks of its save, and the save as one unit of work (the
// payment; for each invoice its register row and payment line, or the
// supplier advance with its line and its applications; the posting).

#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

struct LineaPagoAgencia {
    QString proveedor, ref;
    QDate fecha;
    qint64 numCompra = 0;
    qv::Currency total, saldo, importe;
    int idCompra = 0, idProveedor = 0, idFactura = 0;
};

struct PagoAgencia {
    int idBancoCuenta = 0;
    QString tipoMonedaBanco = QStringLiteral("Pesos");
    QString tipoCheque;  // "Cheque", "Transferencia", "Tarjeta de Débito" or "Cheque Cancelado"
    int numCheque = 0;
    // The number the window proposed; a cheque typed as proposed takes the
    // next free one of its bank account at the save.
    int numPropuesto = 0;
    int idTarjeta = 0, numTarjeta = 0;
    QDate fecha;
    qv::Currency importe;
    bool importeVacio = true;
    // The supplier list's text, and the last supplier chosen.
    QString nomProveedor;
    QVector<LineaPagoAgencia> lineas;

    bool cancelado() const { return tipoCheque == QStringLiteral("Cheque Cancelado"); }
    qv::Currency aplicado() const;
    qv::Currency saldo() const { return importe - aplicado(); }
    // Some invoice it pays is dated after the payment.
    bool tardio() const;
    QString beneficiario() const;
};

// A refused check: its message and the control the clerk is sent to.
struct RechazoPagoAgencia {
    QString mensaje, foco;
    explicit operator bool() const { return !mensaje.isEmpty(); }
};

class GuardaPagoAgencia {
public:
    // Spreads `resto` over the balances in their order: each takes the
    // smaller of what is left and its balance while something is left (a
    // negative rest goes whole to the first), 0 after.
    static QVector<qv::Currency> Reparte(qv::Currency resto, const QVector<qv::Currency> &saldos);
    // The supplier's invoices in the company's agency purchases, lowest folio
    // first (only those of folio `folio` when above 0).
    static QVector<LineaPagoAgencia> FacturasDe(int idProveedor, qint64 folio);
    // The checks before the save, in the clerk's order (the ANTICIPO question
    // is the window's, after them).  `anticipo`: the payment goes as an advance.
    static RechazoPagoAgencia Revisa(const PagoAgencia &p);
    static RechazoPagoAgencia RevisaAnticipo(const PagoAgencia &p);
    // Writes the payment (after the checks).  True when all landed (IDCheque
    // set, Aviso tells a cheque number taken meanwhile); otherwise nothing
    // was written and Mensaje says why.
    bool Guarda(PagoAgencia &p, bool anticipo);

    int IDCheque = 0, IDAnticipo = 0;
    QString Mensaje, Aviso;

private:
    bool Escribe(PagoAgencia &p, bool anticipo);
};
