/*
 * Writes a list of invoices grouped by party, with a heading and a total for each party and a
 * general total at the end. The calls go Inicia, then Factura once per invoice, then Termina. The
 * invoices must arrive with each party's together, because a change of id is what closes a group.
 */
#include "accounting/supervision/ListaFacturas.h"

#include "accounting/reportes/MarcoReporte.h"
#include "platform/sheet/ModeloRejilla.h"

void ListaFacturas::Sumas::suma(const Sumas &o) {
    importe += o.importe;
    iva += o.iva;
    retIva += o.retIva;
    retIsr += o.retIsr;
    total += o.total;
}

ListaFacturas::ListaFacturas(MarcoReporte &marco, QTableView *grid, const QString &totalParte)
    : marco_(marco), grid_(grid), m_(MarcoReporte::Modelo(grid)), totalParte_(totalParte) {}

void ListaFacturas::PonBordes(MarcoReporte &marco, QTableView *grid, const QList<int> &filasTotales) {
    using M = MarcoReporte;
    marco.PonBordes(grid, [&filasTotales](int col, int fila) {
        if (fila == 0)
            return col == 0       ? M::Arriba | M::Izquierda | M::Abajo
                   : col == TOTAL ? M::Arriba | M::Derecha | M::Abajo
                                  : M::Arriba | M::Abajo;
        // The cast keeps the lambda's return type int in every branch, as type deduction requires.
        if (fila == 1) return int(M::Arriba);
        if (filasTotales.contains(fila) && (col == IMPORTE || col == IVA || col == TOTAL)) return M::Arriba | M::Abajo;
        return 0;
    });
}

// Clears the grid's rows but not the sums or the pending merges, so each listing needs a fresh
// object.
void ListaFacturas::Inicia() {
    marco_.QuitaRenglones(grid_);
    m_->recorta(1);
    m_->inicia();
}

int ListaFacturas::renglon(const QString &texto, const QString &numero, const Sumas &s, const QString &nombre,
                           const QString &extra, bool total) {
    // Retentions show only when there are some.
    const auto positivo = [](qint64 v) { return v > 0 ? MarcoReporte::Importe(v) : QString(); };
    const int f = m_->agregaFila();
    m_->ponCelda(FECHA, f, texto);
    m_->ponCelda(FACTURA, f, numero);
    m_->ponCelda(IMPORTE, f, MarcoReporte::Importe(s.importe));
    m_->ponCelda(IVA, f, MarcoReporte::Importe(s.iva));
    m_->ponCelda(RETIVA, f, positivo(s.retIva));
    m_->ponCelda(RETISR, f, positivo(s.retIsr));
    m_->ponCelda(TOTAL, f, MarcoReporte::Importe(s.total));
    m_->ponCelda(NOMBRE, f, nombre);
    // Grids without the extra column are accepted; their extra text is dropped.
    if (m_->columnCount() > EXTRA) m_->ponCelda(EXTRA, f, extra);
    if (total) m_->ponNegrita(f, false, true);
    return f;
}

void ListaFacturas::Factura(qint64 idParte, const QString &nombre, const QString &fecha, const QString &numero,
                            const Sumas &s, const QString &extra) {
    // For ids 7, 7, 9 the third call first writes the total of 7, while parte_ and anterior_ still
    // hold that party, then resets the sum and writes the heading of 9.
    if (idParte != idAnterior_) {
        if (idAnterior_ > 0) uniones_ << renglon(totalParte_, {}, parte_, anterior_, {}, true);
        parte_ = {};
        const int f = m_->agregaFila();
        m_->ponCelda(FECHA, f, nombre);
        m_->ponCelda(NOMBRE, f, nombre);
        m_->ponNegrita(f);
        unionesParte_ << f;
        idAnterior_ = idParte;
        anterior_ = nombre;
    }
    renglon(fecha, numero, s, nombre, extra, false);
    parte_.suma(s);
    general_.suma(s);
}

// The last party has no following id to close it, so its total is written here, ahead of the
// general one.
QList<int> ListaFacturas::Termina(const QString &totalGeneral, const QString &nombreGeneral) {
    uniones_ << renglon(totalParte_, {}, parte_, anterior_, {}, true);
    uniones_ << renglon(totalGeneral, {}, general_, nombreGeneral, {}, true);
    m_->termina();
    // Rows are only appended during the listing, so the indexes collected along the way still
    // point to the right rows.
    for (int f : uniones_) marco_.UneCeldas(grid_, f, FECHA, 2);
    for (int f : unionesParte_) marco_.UneCeldas(grid_, f, FECHA, TOTAL - FECHA + 1);
    QList<int> totales;
    // Total rows are found by their text, so the captions passed for the party and general totals
    // must contain "Total", in whatever case.
    for (int f = 0; f < m_->rowCount(); ++f)
        if (m_->celda(FECHA, f).contains(QLatin1String("Total"), Qt::CaseInsensitive)) totales << f;
    return totales;
}
