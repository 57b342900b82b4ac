#pragma once

#include "platform/money/Currency.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Waybill invoices handed to a driver who is to collect them, without any
// widget: gathering them (by load report or by typed number) with the texts
// of the ones that cannot be handed over, and the hand-over's save, which
// turns each one into a document receivable of the driver with its payment
// record and its ledger movements.
namespace qv::freight {

// One waybill of the hand-over grid.
struct GuiaACobrar {
    QDate fecha;
    QString numFacComp;  // "Guía No."
    QString cliente;
    Currency importe, saldo, aCobrar;  // invoice total, balance, amount the driver collects
    int idFactura = 0, idCliente = 0;
    QString nomSubCtaIVA;  // fixed name of the invoice's "IVA POR COBRAR" subaccount; may be empty
    Currency iva;
    QString serie;
    int numFactura = 0;
    int idRFC = 0;
    int idDeudorDiverso = 0;  // the document receivable once saved
};

// What a gathering found: the rows to add, and the texts of the invoices
// refused (all shown together).
struct GuiasRecogidas {
    QList<GuiaACobrar> guias;
    QString mensaje;
    bool error = false;
    // The text to show when something failed ("" when nothing did).
    QString aviso() const;
};

// The chosen driver and what the save posts to.
struct ChoferCobranza {
    int idChofer = 0;
    QString nomChofer;
    int idCuentaChofer = 0;  // his subaccount under "DOCUMENTOS POR COBRAR"; 0 creates it
};

struct CuentasCobranza {
    int idDocPorCobrar = 0, idIVAPorCobrar = 0, idIVACobrado = 0;
    // The three major accounts of the current company by fixed name (0 when missing).
    static CuentasCobranza lee();
};

// The invoices of a load report (stpGenFacturasInforme) not already in the
// grid (`enRejilla`: invoice ids); cancelled, paid and already handed to
// another driver ones are named in the text and left out.
GuiasRecogidas guiasDeInforme(int idInforme, const QSet<int> &enRejilla, int idCuentaChofer);

// The customer invoices of the company and branch with each composed
// number typed (trimmed, not empty, not repeated and not in the grid:
// `numerosEnRejilla`), refused like the load report's, and "no se localizó"
// for a number without invoice.
GuiasRecogidas guiasPorNumero(const QStringList &numeros, const QSet<QString> &numerosEnRejilla, int idCuentaChofer);

// The invoice's IVA carried by the amount collected: amount ÷ total × IVA to
// four decimals, then to cents; 0 for a total of 0.
Currency parteIVA(Currency aCobrar, Currency total, Currency iva);

// The hand-over of the rows not saved yet whose amount is above 0: their
// checks first (all texts at once, nothing written), then one unit of work
// with the driver's subaccount when he has none (bound to him), and per row
// the document receivable, its movement number, the payment record and the
// movements (driver, IVA transfer, customer).  A refusal anywhere leaves
// nothing and its text is given back; on success the rows carry their
// document id and `chofer` his subaccount.  Shows no message.
struct ResultadoEntrega {
    bool guardado = false;
    QString mensaje;   // the refusal's text
    QList<int> filas;  // indexes of the rows saved now
};
ResultadoEntrega guardaEntrega(ChoferCobranza &chofer, const CuentasCobranza &cuentas, const QDate &fecha,
                               QList<GuiaACobrar> &filas);

}  // namespace qv::freight
