#pragma once

#include "data/PartesIEPS.h"
#include "data/Tfunc.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// The write-off of the residual balances of a list of invoices, without a
// window: each invoice's write-off record, its register row "Depuración"
// and its balanced movements (clean-up account, IEPS share, party and, in a
// foreign currency, the exchange fluctuation) are written in one unit of
// work of their own, under a movement number taken inside it.  An invoice
// the database refuses leaves nothing behind and the others go on; no box
// opens while a unit is open: the texts are collected and the caller shows
// them once, at the end.
class DepuracionSaldos {
public:
    // One invoice as the list shows it; `saldo` and `importe` are in the
    // invoice's own currency.
    struct Factura {
        int idFactura = 0;
        QString referencia;
        QString tipoMoneda;
        qv::Rate tipoCambio;
        qv::Currency total, saldo, importe;
        int idCliente = 0, idProveedor = 0, idMoneda = 0, idCtaCliente = 0, idCtaProveedor = 0;
    };
    enum class Resultado {
        Escrita,      // written off
        Fallida,      // refused: nothing of it written
        SinEscribir,  // nothing to write (no invoice id, or no amount)
        Pendiente     // not reached (the run was stopped)
    };

    // The movements of one write-off, worked out before anything is
    // written: the clean-up line first, then the party and, in a foreign
    // currency, the fluctuation.
    struct Asiento {
        qv::Currency convertido;   // the amount in pesos (the clean-up line)
        qv::Currency fluctuacion;  // pesos over the invoice's own amount
        std::vector<Tfunc::LineaContable> lineas;
        bool cuadrado() const;
    };
    // True for a currency other than pesos (compared as typed: "Pesos").
    static bool EsExtranjera(const QString &tipoMoneda);
    // The entry of a write-off; `idCuentaFluctuacion` is only read in a
    // foreign currency.  The fluctuation is the converted amount less the
    // amount, so the entry balances to the cent whatever the decimals.
    static Asiento AsientoDe(const Factura &f, bool cliente, int idCuentaDiferencias, int idCuentaFluctuacion);

    explicit DepuracionSaldos(bool cliente) : cliente_(cliente) {}

    QDate Fecha;
    int IDCuentaDiferencias = 0;
    // The journal-entry number the movements carry (the one consulted).
    int NumPoliza = 0;
    // Called before each invoice; false stops the run there.
    std::function<bool()> Paso;

    // Every invoice in turn: its result, and in MensajeDepuracion the texts
    // of the invoices refused or not found (HuboError set with them).
    QList<Resultado> Aplica(const QList<Factura> &facturas);
    QString MensajeDepuracion;
    bool HuboError = false;

private:
    // The rate a foreign invoice's IEPS share (in its currency) goes into
    // pesos at: its own, the one its IEPS was carried at; 0 in pesos.
    static qv::Rate TipoCambioIEPS(const Factura &f);
    // The IEPS share's two lines added to `a` when the invoice was read and
    // its accounts are there (true); false when the procedure is to post it.
    bool LineasIEPS(const Factura &f, Asiento &a);
    // One invoice in its own unit of work; false with its texts appended.
    bool AplicaUna(const Factura &f);
    void Falla(const Factura &f, const QString &texto);
    bool cliente_;
    // The invoices' IEPS and its subaccounts, read once a run.
    qv::cobros::PartesIEPS partesIEPS_;
};
