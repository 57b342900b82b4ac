#pragma once

#include "accounting/reportes/MarcoReporte.h"

class QTableView;

// The common ground of the supplier-advance and customer-advance reviews:
// for the month of the advances and one currency, every application of an
// advance to a document, listed by party and document with the party's and
// the grand totals (in dollars also the exchange fluctuation of each
// application).  The window says whose advances they are (`Parte`) and
// gives its list grid; it fills its entry grid itself.
class SupervisionAnticipos : public MarcoReporte {
public:
    QString TipoMoneda = QStringLiteral("Pesos");  // "Pesos" or "Dólares"
    int IDMoneda = 0;
    QList<int> FilasTotales;  // list rows whose label reads "Total"

    void MarcarRenglonesTotal();

protected:
    // List columns: the document (1 to 7 in pesos, 1 to 5 in dollars), the
    // application after it, the party hidden last.
    enum { COL_FECHA = 1, COL_NUMERO = 2, COL_PARTE = 12, COL_COLUMNAS = 13 };

    struct Parte {
        QString tipoAnticipo;   // "Proveedor" or "Cliente"
        QString campo;          // "proveedor" or "cliente": idX, numX, nomX of the view
        QString grupo;          // document group heading, before the currency suffix
        QString aplicacion;     // application group heading, before the currency suffix
        QString totalPor;       // "Total por Proveedor" or "Total por Cliente"
        QString tipoProveedor;  // supplier-type condition; empty for none
        // How an application in dollars fluctuates: against the advance's
        // rate alone (suppliers) or between the advance's and the paid
        // document's rates (customers).
        bool fluctuacionContraDocumento = false;
    };

    explicit SupervisionAnticipos(QWidget *parent = nullptr) : MarcoReporte(parent) {}
    virtual Parte parte() const = 0;

    bool dolares() const { return TipoMoneda != QLatin1String("Pesos"); }
    // Lays out the list grid for the currency: its two heading rows and borders.
    void preparaLista(QTableView *grid);
    // Fills the list with the applications of the month's advances.
    void cargarAnticipos(QTableView *grid);

private:
    QTableView *lista_ = nullptr;
};
