// The printed invoice window's line grid: a services row corrected in place
// (its code, wording, subtotal, IVA or withholdings, the total following),
// and the rates shown as hints over the tax cells.
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "sales/facturacion/TfrmAltaFacturacion.h"
#include "ui_TfrmAltaFacturacion.h"

#include <QTableWidget>

using qv::Currency;

// Over a cell of IVA or a withholding above zero, the row's rate.
void TfrmAltaFacturacion::PonSugerenciasTasas() {
    auto *g = ui->grdDetalleFactura;
    const int iva = EsServicios() ? 7 : 8;
    const int tasas = EsServicios() ? 16 : 17;  // "Porcentaje IVA", then the two withholding rates
    for (int f = 0; f < int(Lineas.size()) && f < g->rowCount(); ++f) {
        const qv::documents::LineaFacturacion &l = Lineas[std::size_t(f)];
        const Currency importes[] = {l.iva, l.retIVA, l.retISR};
        for (int k = 0; k < 3; ++k) {
            QTableWidgetItem *celda = g->item(f, iva + k);
            const QTableWidgetItem *tasa = g->item(f, tasas + k);
            if (celda && tasa)
                celda->setToolTip(importes[k] > Currency() ? tasa->text() + QStringLiteral("%") : QString());
        }
    }
}

// A services row's total again from what its cells state: subtotal, IVA and
// the fuel's IEPS, less both withholdings, at cents and never below zero.
void TfrmAltaFacturacion::RecalcularRenglonServicio(int fila) {
    if (fila < 0 || fila >= int(Lineas.size()) || !EsServicios()) return;
    qv::documents::LineaFacturacion &l = Lineas[std::size_t(fila)];
    const Currency cero;
    const Currency subtotalMasIVA = std::max(cero, (l.subtotal + l.iva).rounded(2));
    l.total = std::max(cero, (subtotalMasIVA + l.ieps - l.retIVA - l.retISR).rounded(2));
}

// A cell corrected by the clerk goes into its line; an amount that is not a
// number is refused and the row shows what it held.
void TfrmAltaFacturacion::grdDetalleFacturaCeldaEditada(QTableWidgetItem *item) {
    if (!item || cerrando_ || !EsServicios()) return;
    const int fila = item->row(), columna = item->column();
    if (fila < 0 || fila >= int(Lineas.size())) return;
    qv::documents::LineaFacturacion &l = Lineas[std::size_t(fila)];
    const QString texto = item->text();
    if (columna == 2) {
        l.codigo = texto.trimmed();
    } else if (columna == 3) {
        l.redaccion = texto;
    } else if (columna >= 6 && columna <= 9) {
        Currency v;
        try {
            v = qv::importeDeTexto(texto);
        } catch (const qv::TextConversionError &e) {
            qv::ui::avisaNoNumerico(e, this);
            MuestraLineasDespues();
            return;
        }
        switch (columna) {
            case 6:
                // A fuel row shows its sale with the IEPS in it.
                l.subtotal = l.modoIEPS == qv::documents::ModoIEPS::FactorPorUnidad ? v - l.ieps : v;
                l.importe = l.subtotal + l.descuento;
                break;
            case 7:
                l.iva = v;
                break;
            case 8:
                l.retIVA = v;
                break;
            default:
                l.retISR = v;
                break;
        }
        RecalcularRenglonServicio(fila);
    } else {
        return;
    }
    MuestraLineasDespues();
    CalcularTotales();
}

// The grid is written again once the cell's edit has finished: its items
// are not replaced while the grid is still reporting the change.
void TfrmAltaFacturacion::MuestraLineasDespues() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!cerrando_) MostrarLineas();
        },
        Qt::QueuedConnection);
}
