#pragma once

#include "documents/CalculoCotizacion.h"

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace qv::sales {

// The columns of a quotation's line, by name: the check box, then what the
// line states, to its total.
enum class ColumnaCotizacion : int {
    Marca,
    Codigo,
    Redaccion,
    Cantidad,
    Precio,
    Subtotal,
    IEPS,
    IVA,
    RetIVA,
    RetISR,
    Total,
    Columnas  // how many there are
};

// The lines of a quotation: their store, and the model its line grid views.
// One row a line; a quotation without lines shows one blank row, ready for
// its first.  The save, the totals and the validation read the lines here;
// the grid shows their figures as the window masks them, with the rate of
// the IVA and of the withholdings as the amount's tip.
class ModeloLineasCotizacion : public QAbstractTableModel {
public:
    explicit ModeloLineasCotizacion(QObject *parent = nullptr);

    const std::vector<qv::documents::LineaCotizacion> &lineas() const { return lineas_; }
    int cuantas() const { return int(lineas_.size()); }
    bool sinLineas() const { return lineas_.empty(); }
    // Line i, 0 the first.
    const qv::documents::LineaCotizacion &linea(int i) const { return lineas_.at(size_t(i)); }

    void ponLineas(std::vector<qv::documents::LineaCotizacion> lineas);
    void agrega(const qv::documents::LineaCotizacion &l);
    void vacia() { ponLineas({}); }
    // Drops the lines whose check box is ticked; how many went.
    int quitaMarcadas();

    // Whether the check boxes can be ticked (not on a stored quotation).
    void ponMarcable(bool marcable);
    bool marcada(int fila) const;
    // The price shown: the one typed with its IEPS inside, or without it.
    void ponPrecioConIEPS(bool conIEPS);
    // The total's caption names the currency's symbol.
    void ponSimbolo(const QString &simbolo);
    static QString titulo(ColumnaCotizacion c);

    // What the grid shows in a field of row `fila` (0 the first).
    QString texto(int fila, ColumnaCotizacion c) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::vector<qv::documents::LineaCotizacion> lineas_;
    std::vector<bool> marcas_;  // one a shown row
    bool marcable_ = true;
    bool precioConIEPS_ = false;
    QString simbolo_;
};

}  // namespace qv::sales
