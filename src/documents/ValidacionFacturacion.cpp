/*
 * Checks the figures of an invoice and returns the complaints as text, empty when there are none.
 * The functions keep no state and read only their arguments. validaPartidas walks the lines and
 * calls validaRetencionesFila first on each, whose detiene flag decides whether the walk goes on.
 * validaRangoFolios stands apart and looks at the document's number and date.
 */
#include "documents/ValidacionFacturacion.h"

namespace qv::documents {

namespace {

// Reads the text as UTF-8 because the messages hold accented letters; the closing ". " lets
// sentences be joined without a separator.
QString filaFac(const char *texto, int fila) {
    return QString::fromUtf8(texto) + QString::number(fila) + QStringLiteral(". ");
}

}  // namespace

QString validaRangoFolios(const FoliosFacturacion &f, qint64 numero, const QDate &fecha) {
    if (!f.esCBB) return {};
    QString m;
    // Both ends belong to the range: with folios 100 to 200, 100 and 200 pass and 201 fails.
    if (numero < f.folioInicial || numero > f.folioFinal)
        m += QStringLiteral(" El número de folio no está dentro del rango autorizado. ");
    // A missing start or end date fails the check by itself, whatever the invoice's date.
    if (!fecha.isValid() || (f.fechaInicio.isValid() && fecha < f.fechaInicio) ||
        (f.fechaFinal.isValid() && fecha > f.fechaFinal) || !f.fechaInicio.isValid() || !f.fechaFinal.isValid())
        m += QStringLiteral(" La fecha de la factura no está dentro del rango autorizado. ");
    return m;
}

QString validaRetencionesFila(const LineaFacturacion &l, int fila, const PartesFacturacion &p, bool &detiene) {
    detiene = false;
    const bool ret = l.retIVA > Currency(), isr = l.retISR > Currency();
    // Any currency name other than exactly "Pesos" ends here, so the subaccount rules below apply
    // to peso documents only.
    if (p.tipoMoneda != QStringLiteral("Pesos")) {
        if (!ret && !isr) return {};
        detiene = true;
        return filaFac("No debe haber retenciones cuando la factura no es de moneda nacional. Fila: ", fila);
    }
    if (p.tipoPersonaCliente != QStringLiteral("Moral")) return {};
    const QString f = l.nomFijoCuenta.trimmed();
    QString m;
    if (p.tipoPersonaEmpresa == QStringLiteral("Física")) {
        // Both withholdings are needed; a row with only one of them fails.
        if ((f == QStringLiteral("Arrendamiento de local") ||
             f == QStringLiteral("Honorarios externos personas físicas")) &&
            !(ret && isr))
            m += filaFac("Este tipo de gasto debe tener retenciones de iva e isr, verifique. Fila: ", fila);
        if (f == QStringLiteral("Arrendamiento casa habitación") && !isr)
            m += filaFac("Este tipo de gasto debe tener retención de isr, verifique. Fila: ", fila);
        if (f == QStringLiteral("Gastos médicos")) {
            if (!isr) m += filaFac("Este tipo de gasto debe tener retenciones de isr, verifique. Fila: ", fila);
            if (ret) m += filaFac("Este tipo de gasto NO debe tener retenciones de iva, verifique. Fila: ", fila);
        }
    }
    // These subaccounts are checked whether the issuer is "Física" or not.
    if (f == QStringLiteral("Fletes y acarreos") || f == QStringLiteral("Flete") ||
        f == QStringLiteral("Transportes de Fletes") || f == QStringLiteral("Chatarra")) {
        if (isr) m += filaFac("Este tipo de gasto NO debe tener retenciones de isr, verifique. Fila: ", fila);
        if (!ret) m += filaFac("Este tipo de gasto debe tener retenciones de iva, verifique. Fila: ", fila);
    }
    // Any complaint gathered here stops validaPartidas, not just the foreign currency one.
    detiene = !m.isEmpty();
    return m;
}

QString validaPartidas(const std::vector<LineaFacturacion> &lineas, const PartesFacturacion &p, bool bienes,
                       bool remisiones) {
    QString m;
    for (int i = 0; i < int(lineas.size()); ++i) {
        const LineaFacturacion &l = lineas[std::size_t(i)];
        const int fila = i + 1;
        bool detiene = false;
        const QString r = validaRetencionesFila(l, fila, p, detiene);
        // The sentences of earlier rows are kept, but this row's remaining checks and all later
        // rows are skipped.
        if (detiene) return m + r;
        if (bienes && remisiones && l.numRemision < 1) m += filaFac("Capture el número de remisión. Fila: ", fila);
        if (l.total <= Currency()) continue;
        // A complementary line names its original invoice, not a product.
        if (l.codigo.trimmed().isEmpty() || l.redaccion.trimmed().isEmpty() ||
            (l.idFacturaOriginal < 1 && (bienes ? l.idProducto : l.idCuentaPartida) <= 0))
            m += filaFac(bienes ? "Seleccione correctamente el producto. Fila: "
                                : "Seleccione correctamente la redacción. Fila: ",
                         fila);
        if (l.exenta) {
            if (l.iva > Currency()) m += filaFac("El iva debe estar en cero. Fila: ", fila);
        } else {
            if (l.iva <= Currency()) m += filaFac("El iva debe ser mayor a cero. Fila: ", fila);
            if (l.idCuentaIVA <= 0) m += filaFac("No está seleccionada correctamente la cuenta de iva. Fila: ", fila);
        }
        // Compared with no tolerance: subtotal 100, IVA 16, IEPS 0, withheld 4 and 10 must give a
        // total of exactly 102.
        if (l.total != l.subtotal + l.iva + l.ieps - l.retIVA - l.retISR)
            m += filaFac("Las operaciones no concuerdan. Fila: ", fila);
    }
    return m;
}

}  // namespace qv::documents
