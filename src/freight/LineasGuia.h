#pragma once

#include "data/Tfunc.h"
#include "freight/CalculoGuia.h"
#include "freight/EstadoGuia.h"

#include <QDateTime>
#include <QString>
#include <vector>

// The parts of a waybill document that follow from its route and totals,
// without any widget: who pays it and its invoice lines.  The waybill
// window and the waybill import build the document they save from them.
namespace qv::freight {

// The paying customer: the receiver for "DES", the sender for "REM" (by
// the charge type's fixed code, else by its name: "Por cobrar" is "DES",
// any other "REM").  `tipoVenta` is "CRÉDITO", or "CONTADO" when the sender
// pays a "Pagado" charge.  When the code names neither party the payer is
// `actual` and `tipoVenta` is left as it is.
struct PagadorGuia {
    int idCliente = 0;
    QString tipoVenta;
};
PagadorGuia pagadorGuia(const QString &tipoCobroFijo, const QString &nomTipoCobro, int numTipoCobro,
                        int idRemitente, int idDestinatario, const PagadorGuia &actual = {});

// One line per charge with an amount, each on its charge's "VENTAS"
// subaccount with its IVA and retained IVA: the freight described as
// `conceptoFlete` (its charge's name when empty), the others by their
// charge's name; `idProdServ`, `idUnidad` and `idObjetoImp` the SAT keys of
// every line (0 for a waybill that builds no CFDI): its CFDI states every
// concept an object of tax ("02"), and the stored line keeps that key's id
// as every invoice line does (a document that takes the waybill as its
// origin copies it).
std::vector<Tfunc::FacturaDetalle> lineasGuia(const TotalesGuia &t, const CuentasGuia &c, const QDateTime &fecha,
                                              const QString &usuario, const QString &conceptoFlete = {},
                                              int idProdServ = 0, int idUnidad = 0, int idObjetoImp = 0);

}  // namespace qv::freight
