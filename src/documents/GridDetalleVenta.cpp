/*
 * Sets up the grid of a sales document's lines and checks a line before it is accepted. The grid
 * shows only the leading columns, while ModeloLineasVenta holds the whole line, so preparation
 * sizes the grid and then hands the headings to the model. Validation reads its cells from that
 * model too, which lets it test ids that have no column on screen.
 */
#include "documents/GridDetalleVenta.h"

#include "documents/ModeloLineasVenta.h"
#include "platform/ui/Grid.h"

#include <algorithm>
#include <iterator>

namespace qv::documents {

// The hidden columns must begin exactly where the visible ones end; if either constant moves
// alone, the build stops here.
static_assert(PrimeraOcultaDetalleVenta == ModeloLineasVenta::Visibles);

QStringList titulosDetalleVenta() {
    // Position ties a heading to its column, not its text: "IEPS" stands at 6 and again at 24. A
    // new column needs its heading inserted at the same place as in ColumnaVenta.
    static const char *const titulos[] = {"",
                                          "Clave Prod Serv",
                                          "Redacción",
                                          "Cantidad",
                                          "Precio",
                                          "Subtotal",
                                          "IEPS",
                                          "IVA",
                                          "Ret. IVA",
                                          "Ret. ISR",
                                          "Imp Local",
                                          "Total",
                                          "IDProducto",
                                          "IDCuentaContable",
                                          "IDCtaIVA",
                                          "¿Tiene Retencion?",
                                          "¿Es Exenta?",
                                          "Porcentaje IVA",
                                          "Porcentaje Ret IVA",
                                          "Porcentaje Ret ISR",
                                          "Modifica subtotal",
                                          "IDFacturaOriginal",
                                          "NumRemision",
                                          "PORC IEPS",
                                          "IEPS",
                                          "Precio Sin IEPS",
                                          "Subtotal sin IEPS",
                                          "Subtotal sin IEPS REAL",
                                          "Descuento",
                                          "Importe",
                                          "Unidad Medida",
                                          "IDFacturaDetalle",
                                          "Recepción No.",
                                          "Clave Unidad Medida",
                                          "Código",
                                          "IDCatProdServ",
                                          "IDCatClaveUnidad",
                                          "Es Tasa Cero",
                                          "IDObjImpuesto",
                                          "CveObjImpuesto",
                                          "Porc Ret Local",
                                          "Importe Ret Local"};
    // Catches a missing or extra heading, but not two that are swapped, since only the count is
    // compared.
    static_assert(std::size(titulos) == std::size_t(ColumnaVenta::Propias), "one heading a named column");
    QStringList t;
    // The accented headings are UTF-8 bytes, hence fromUtf8 and not a Latin-1 conversion.
    for (const char *c : titulos) t << QString::fromUtf8(c);
    return t;
}

namespace {

// An id cell names a row only with a positive whole number.
bool idPuesto(const QString &celda) {
    // Blank text, "0", "-3" and "12.5" all fail; " 15 " passes because the cell is trimmed.
    bool ok = false;
    const qint64 id = celda.trimmed().toLongLong(&ok);
    return ok && id > 0;
}

}  // namespace

void preparaGridDetalleVenta(qv::ui::Grid *g, const QStringList &titulos, const QList<int> &anchos) {
    // The grid is the view of the lines' model: it has the columns the
    // person sees and no others; every field of a line lives in the model.
    g->clear();
    // A caller may pass the full list of headings: those past the visible count get no grid
    // column, and a shorter list gives a narrower grid.
    g->setColCount(std::min<int>(int(titulos.size()), ModeloLineasVenta::Visibles));
    // Row 0 carries the headings and row 1 is the first line, so line rows count from 1.
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setRowHeight(0, 28);
    // Widths are matched by position; columns beyond the end of the list are not given one, and
    // surplus widths are ignored.
    for (int c = 0; c < g->colCount(); ++c)
        if (c < anchos.size()) g->setColWidth(c, anchos[c]);
    ModeloLineasVenta::de(g)->ponTitulos(titulos);
}

// Returns an empty text when the line passes. Both checks run, so a line failing both gets both
// messages, each ending in its row number; the trailing ". " lets the caller join the results of
// several rows.
QString validaClaveYRedaccionVenta(const qv::ui::Grid *g, int r) {
    // Key, wording, sales subaccount and key's catalogue id: the columns
    // both documents keep.
    using C = ColumnaVenta;
    const ModeloLineasVenta *l = ModeloLineasVenta::de(g);
    const QString fila = QString::number(r) + QStringLiteral(". ");
    QString m;
    // The text alone is not enough: a key typed without its catalogue id is refused just like a
    // blank one. The wording below is paired in the same way with its subaccount id.
    if (l->texto(r, C::ClaveProdServ).trimmed().isEmpty() || !idPuesto(l->texto(r, C::IDCatProdServ)))
        m += QStringLiteral("Seleccione correctamente la clave de producto o servicio. Fila: ") + fila;
    if (l->texto(r, C::Redaccion).trimmed().isEmpty() || !idPuesto(l->texto(r, C::IDCuentaContable)))
        m += QStringLiteral("Seleccione correctamente la redacción. Fila: ") + fila;
    return m;
}

}  // namespace qv::documents
