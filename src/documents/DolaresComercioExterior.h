#pragma once

#include "documents/DocumentoVenta.h"

#include <QString>
#include <vector>

// The dollars of a foreign-trade complement (1.1 on CFDI 3.3, 2.0 on 4.0),
// worked from the document as the SAT checks them: each good's ValorDolares
// is the amount (Importe) of the document's concepts with its NoIdentificacion
// times the document's rate (1 in pesos) divided by TipoCambioUSD, to cents
// (CCE157, CCE158, CCE172); TotalUSD the sum of the goods' values (CCE122).
// Goods that share a NoIdentificacion split their concepts' dollars in
// proportion to the values typed for them, the last one taking what keeps the
// sum.  The clerk's typed values are checked against these.
namespace qv::documents {

struct MercanciaDolares {
    QString noIdentificacion;
    Currency valorTecleado;  // ValorDolares as typed on the goods' row
};

struct DolaresComercioExterior {
    std::vector<Currency> valores;  // ValorDolares of each good, in row order
    Currency totalUSD;
};

// The values due; `tipoCambioUSD` must be above zero.
DolaresComercioExterior dolaresComercioExterior(const DocumentoVenta &d, const std::vector<MercanciaDolares> &m,
                                                Currency tipoCambioUSD);

// Empty when every typed value and the typed total are those due; else the
// sentences that name each row (counted from 1) and figure that differ.
QString revisaDolaresTecleados(const std::vector<MercanciaDolares> &m, Currency totalTecleado,
                               const DolaresComercioExterior &debidos);

}  // namespace qv::documents
