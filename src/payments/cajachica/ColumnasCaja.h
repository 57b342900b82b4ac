#pragma once

// The columns of the receipt grid of the petty-cash window: 0 the tick box,
// 1 to 15 shown, 16 to 37 hidden working values of each receipt.

#include <QStringList>

enum ColCaja {
    ccNumFactura = 1,
    ccTipoGasto,
    ccTieneIVA,
    ccPorcIVA,
    ccTipoPersona,
    ccRFC,
    ccSubtotal,
    ccIVA,
    ccPorcRetIVA,
    ccRetIVA,
    ccPorcRetISR,
    ccRetISR,
    ccPorcIEPS,
    ccIEPS,
    ccTotal,
    ccIDCuenta,
    ccIDRFC,
    ccIDCuentaIVA,
    ccModificaSubtotal,
    ccTieneRetencion,
    ccTieneIEPS,
    ccIEPSTasa,
    ccIDCajaChica,
    ccIDDetalle,
    ccParteExenta,
    ccNomFijo,
    ccNomRFC,
    ccFiltroFlete,
    ccFlete,
    ccOtros,
    ccIDCtaIVAFlete,
    ccIDCtaOtrosFlete,
    ccUUID = 37,
    ccColumnas = 38,
};

// The run-time headers of the 38 columns.
QStringList TitulosCaja();
