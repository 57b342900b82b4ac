#pragma once

#include "documents/ConsultaEdoCtaCtes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class ModeloRejilla;

namespace qv::documents {

// Fills a customer statement grid from one read of the register view of the
// document kind: per customer a header row, per document its row and its
// collections, the balance each still owes (never below zero), a total per
// customer and a grand total.  Shared by the customer statement windows; it
// knows the grid's model only, never a widget.
class EstadoCuentaClientes {
public:
    // The rows and merges a fill leaves for the window.
    struct Resultado {
        bool hecho = false;       // false: the read failed (told) or was cancelled
        QList<int> filasCliente;  // customer headers, merged over columns 0-2
        QList<int> filasTotales;  // total rows, merged over columns 0-1
        QList<int> totales;       // every row whose first cell says "Total" (any case)
    };

    // What the fill takes besides the query's choices.
    struct Opciones {
        QString prefijoDocumento;  // "F-", "REC", "REM"
        bool conPrefacturas = false;
        // Called now and then while the rows are read; false stops the fill
        // and leaves the grid without data rows.
        std::function<bool()> paso;
    };

    // The fixed rows above the data, as every statement grid has them.
    static constexpr int kFilasFijas = 4;

    // Replaces the data rows of `m` with the statement of `p` (Pesos,
    // Dolares, ClientesMN, ClientesDlls or PorFactura layouts).
    // `fechaCorteSaldo` is the cut-off kept between runs (see
    // ConsultaEdoCtaCtes::compone).  A database failure is told and leaves
    // the grid as far as it was filled.
    static Resultado llena(ModeloRejilla *m, const ParametrosEdoCta &p, QDate &fechaCorteSaldo, const Opciones &o);

    // The column of the hidden customer text of a layout.
    static int columnaCliente(ParametrosEdoCta::Miembro miembro, bool conPrefacturas);
};

}  // namespace qv::documents
