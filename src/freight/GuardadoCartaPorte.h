#pragma once

#include "data/Tfunc.h"
#include "freight/CalculoGuia.h"
#include "platform/db/Numbering.h"

#include <QDateTime>
#include <QString>
#include <vector>

// The save of a paper waybill (no CFDI) as one unit of work: the customer
// remission with its totals, its freight record, one row per package and one
// remission line per charge with an amount are all written or none is.  No
// dialog opens here; the caller shows the error or the notice.
namespace qv::freight {

using qv::Currency;

struct BultoRemision {
    QString numBulto, clase, descripcion;
    Currency peso, volumen, pesoEst;
};

struct CartaPorteNoFiscal {
    // Company, branch, paying customer, payment type, serie, number, date,
    // currency, payment terms, place and observations; the save sets the
    // amounts from `totales` and the fixed values of a paper waybill.
    Tfunc::DocumentoVenta remision;
    qint64 folioInicial = 0, folioFinal = 0;
    // A number the clerk typed (or a saved document shown again) is refused
    // when it is taken; the number the window proposed moves to the next.
    bool numeroTecleado = false;
    Tfunc::Flete flete;
    std::vector<BultoRemision> bultos;
    TotalesGuia totales;
    int idCuentaIVA = 0;
};

struct CartaPorteGuardada {
    int idRemision = 0, idTransporte = 0;
    qint64 numRemision = 0;
    QString error;  // why nothing was kept
};

// The scope of a customer remission's number: company and serie.
db::Numbering::Scope ambitoRemision(int idEmpresa, const QString &serie);

// The company's customer remission of that serie and number; 0 when none.
int remisionCliente(int idEmpresa, const QString &serie, qint64 numero);

// One line per charge whose net amount is above zero, in the charges' order:
// the freight line carries the discount and the retained IVA.
std::vector<Tfunc::LineaVenta> lineasCargos(const TotalesGuia &t, int idCuentaIVA, const QDateTime &fecha);

CartaPorteGuardada guardaCartaPorte(const CartaPorteNoFiscal &cp);

}  // namespace qv::freight
