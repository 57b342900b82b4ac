#pragma once
// Small pieces several files of the invoice window read: the generic RFC,
// the origins under which the window keeps its pickers' choices, and two
// grid readings of the notaries' tab.  One definition here, so the files
// that share them cannot drift apart (nor clash when compiled together).
#include "documents/FormatosFactura.h"
#include "platform/money/Currency.h"
#include "platform/ui/Grid.h"

#include <QString>

namespace qv::sales::ventana_factura {

inline const QString PublicoGeneral = QStringLiteral("XAXX010101000");
inline const QString OrigenFacturaCliente = QStringLiteral("FacturaElec3");
inline const QString OrigenAduana = QStringLiteral("FacturaElec3 Aduana");

// The operation amounts as the notaries' tab shows them ("###,###,##0.00####").
inline QString montoOperacion(qv::Currency c) {
    return qv::documents::conDecimales(c.toDouble(), 2, 6);
}

// Whether row r holds text from column `desde` on.
inline bool filaConTexto(const qv::ui::Grid *g, int r, int desde) {
    for (int c = desde; c < g->colCount(); ++c)
        if (!g->cell(c, r).trimmed().isEmpty()) return true;
    return false;
}

}  // namespace qv::sales::ventana_factura
