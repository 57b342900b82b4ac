#pragma once

#include "payments/Pago.h"
#include "platform/money/Currency.h"

#include <QString>
#include <QVector>

namespace qv::payments {

// One loan being lent: the debtor's subaccount, the amount and the number
// its sundry-debtor document gets; `fila` is the grid row named by the
// messages, `idDeudor` the document the routine created.
struct FilaPrestamo {
    int fila = 0;
    QString nombre;
    qv::Currency importe;
    int numero = 0, idSubCuenta = 0, idDeudor = 0;
};

// What sets the loans to employees and to others apart.
struct ClasePrestamo {
    QString tipoOperacion, ctaMayor, documento, descripcion, descripcionSola, revisaCuenta, sinCuenta, sinNumero,
        falloCargo;
    static const ClasePrestamo &Empleados();
    static const ClasePrestamo &Otros();
};

// The loans' block of the save: the message (empty when it passes) and the
// row it names in `fila`.
QString RevisaPrestamos(const ClasePrestamo &clase, const QVector<FilaPrestamo> &filas, int *fila = nullptr);
// The kind routine: per row with an amount, its sundry-debtor document
// (numbered as the grid shows), its payment line and the cargo to the
// debtor's subaccount.  The new documents' ids come back in the rows.
void ContabilizarPrestamos(Pago &p, const ClasePrestamo &clase, QVector<FilaPrestamo> &filas);
// The number the first loan row proposes: the company's last sundry-debtor
// document plus one.
int PrimerNumeroPrestamo();

// One open sundry-creditor document being paid.
struct FilaPagoTercero {
    QString acreedor, moneda;
    qv::Currency importe, tipoCambio;
    int idAcreedor = 0;
};
// The creditor chosen and the documents paid.
struct PagoTerceros {
    int idSubCuenta = 0, idSubCtaFluctuacion = 0;
    QString nombre;
    QVector<FilaPagoTercero> filas;
};
// The block of the save; finds (or adds) the creditor's fluctuation account
// of a payment in another currency than pesos.  Empty when it passes.
QString RevisaPagoTerceros(Pago &p, PagoTerceros &t);
// The kind routine: per document with an amount, its register row, its
// payment line, the cargo to the creditor and, in dollars, the fluctuation
// of the document's rate against the payment's with its gain or loss.
void ContabilizarPagoTerceros(Pago &p, PagoTerceros &t);
// Spreads a balance over documents' balances in their order.
QVector<qv::Currency> repartePago(const QVector<qv::Currency> &saldos, qv::Currency disponible);

// A rate as the fixed name of its IVA subaccounts ("16" for 16 %).
QString TasaComoNombre(qv::Currency tasa);

// One bank-loan instalment: capital, interest, default interest, others and
// IVA, the IVA rate of the row and the loan.
struct FilaPrestamoBancario {
    QString numero;
    qv::Currency capital, interes, moratorios, otros, iva, porcIVA;
    // The IVA of each part, when the panel's boxes split it (iva is then
    // their sum); all zero when the IVA was typed whole.
    qv::Currency ivaInteres, ivaMoratorios, ivaOtros;
    int idPrestamo = 0;
    qv::Currency total() const { return capital + interes + moratorios + otros + iva; }
    bool ivaPorPartes() const { return ivaInteres + ivaMoratorios + ivaOtros > qv::Currency(); }
};
// "Con IVA Intereses", "Con IVA Moratorios", "Con IVA Otros": the IVA of each
// part named, at the row's rate rounded to cents, and their sum as the row's
// IVA; with no part named the typed IVA stays, as the interest's.
void IVAPorPartes(FilaPrestamoBancario &f, bool intereses, bool moratorios, bool otros);
QString RevisaPrestamosBancarios(const QVector<FilaPrestamoBancario> &filas);
// The kind routine: per row with a total, the loan's register row numbered
// last plus one ("Pendiente de pago"), its payment line and one cargo per
// part of the instalment.
void ContabilizarPrestamosBancarios(Pago &p, int idSubCuenta, const QString &banco,
                                    const QVector<FilaPrestamoBancario> &filas);

}  // namespace qv::payments
