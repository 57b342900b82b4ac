#pragma once

// A travel agency's purchase folio without a window: the checks of its save,
// the save itself as one unit of work (the header, each new supplier invoice
// with its line and its link to the folio, and the posting), and the reading
// of a folio saved earlier.

#include "purchases/CalculoCompraAgencia.h"

#include <QDate>
#include <QString>
#include <QVector>

struct CompraAgencia {
    int idCompra = 0;  // 0 while the folio is new
    qint64 numCompra = 0;
    // The number the window showed for a new folio (Numbering::shown); the
    // save takes the next free one when it is typed as shown.
    qint64 numPropuesto = 0;
    int ejercicio = 0, mes = 0;
    int idCliente = 0, numCliente = 0;
    QString nomCliente;
    // The grid's lines in order: line i is grid row i + 1.
    QVector<LineaCompraAgencia> lineas;

    int diasMes() const;
    QDate fecha(const LineaCompraAgencia &l) const;
    qv::Currency totalCompra() const;
};

// One row of the recent list: an invoice of a purchase.
struct FacturaDeCompra {
    int idCompra = 0, idFactura = 0;
    QString folio, cliente, proveedor, concepto;
    QDate fecha;
    qv::Currency subtotal, iva, total, totalCompra;
};

class GuardaCompraAgencia {
public:
    // The checks of the save; empty when it may write.  The text is the
    // period's message and that of the last failed check after it.
    static QString Revisa(const CompraAgencia &c);
    // Writes the purchase (after Revisa passed).  True when everything
    // landed: the purchase id, the folio saved and each new line's invoice id
    // are set, Aviso tells a folio saved under another number.  Otherwise
    // nothing was written, the purchase is as it came and Mensaje says why.
    bool Guarda(CompraAgencia &c);
    // The folio of that number of the current company: its lines, customer,
    // year and month; false (and a new folio of that number) when none.
    static bool Carga(qint64 numCompra, CompraAgencia &c);
    // Removes a saved invoice of the purchase in one unit of work: its link
    // and the movements posted for it (stpEliminarCompraDet), then the
    // invoice itself; false with the procedure's message in Mensaje, nothing
    // removed.
    bool QuitaFactura(int idCompra, int idFactura);
    // The next folio number, as the window shows it.
    static qint64 FolioPropuesto();
    // The five newest invoice rows of the company's purchases, and all the
    // rows of one purchase (idCompra > 0), with each purchase's total.
    static QVector<FacturaDeCompra> Facturas(int idCompra = 0);
    // The total in words of an amount in pesos.
    static QString TotalEnLetra(qv::Currency total);

    QString Mensaje, Aviso;

private:
    bool Escribe(CompraAgencia &c);
};
