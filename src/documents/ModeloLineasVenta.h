#pragma once

#include "data/Tfunc.h"
#include "documents/DocumentoVenta.h"
#include "platform/money/Currency.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>

namespace qv::ui {
class Grid;
}

namespace qv::documents {

// The columns of a sales line (invoice and pre-invoice), by name: the check
// box, what the line states (key, wording, quantity, price and its amounts to
// the total), then what the save and the CFDI read (ids, rates, units, object
// of tax).  Each window appends its own after `Propias`.
enum class ColumnaVenta : int {
    Marca,
    ClaveProdServ,
    Redaccion,
    Cantidad,
    Precio,
    Subtotal,
    IEPS,
    IVA,
    RetIVA,
    RetISR,
    ImpLocal,
    Total,
    IDProducto,  // first of the columns the person does not see
    IDCuentaContable,
    IDCtaIVA,
    TieneRetencion,
    EsExenta,
    PorcIVA,
    PorcRetIVA,
    PorcRetISR,
    ModificaSubtotal,
    IDFacturaOriginal,
    NumRemision,
    PorcIEPS,  // fraction: 0.08 for 8 %
    IEPSPlano,  // the IEPS unmasked, as the CFDI states it
    PrecioSinIEPS,
    SubtotalSinIEPS,
    SubtotalSinIEPSReal,
    Descuento,
    Importe,
    UnidadMedida,
    IDFacturaDetalle,
    NumRecepcion,
    ClaveUnidad,
    Codigo,  // the product's number: the concept's NoIdentificacion
    IDCatProdServ,
    IDCatClaveUnidad,
    EsTasaCero,
    IDObjImpuesto,
    CveObjImpuesto,
    PorcRetLocal,
    ImporteRetLocal,
    Propias  // the window's own columns start here
};

// The model of a sales document's lines: one row a line, the columns named
// by ColumnaVenta (and the window's own after them), their captions.  It is
// the store of the lines: every field of every line is kept here, and the
// window's line grid is its view, showing the columns the person sees
// (Marca .. Total) and nothing else.  What the person types into the grid,
// and the rows the grid gains or loses, come back into the model; what the
// model is given shows in the grid.  It is the one place that knows where
// each field of a line lies: the save, the CFDI, the validation and the
// printing read the lines through it by name.
//
// Lines are numbered as the person sees them: 1 is the first (the grid's
// heading row is not a line, and line 0 reads the captions); the model's own
// rows start at 0.
class ModeloLineasVenta : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloLineasVenta(qv::ui::Grid *grid);

    // The number of columns the grid shows: Marca .. Total.
    static constexpr int Visibles = int(ColumnaVenta::IDProducto);

    // The columns of the lines and their captions (the named ones, then the
    // window's own); the grid shows the first Visibles of them.  The lines
    // there are keep their fields; a new column starts blank.
    void ponTitulos(const QStringList &titulos);

    // The model of a line grid, made on first use and kept with the grid.
    static ModeloLineasVenta *de(qv::ui::Grid *grid);
    static const ModeloLineasVenta *de(const qv::ui::Grid *grid);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The lines are 1 .. ultima(): the grid's rows after its heading.
    int ultima() const;

    // A field of line `fila`, as its cell holds it.
    QString texto(int fila, ColumnaVenta c) const;
    // The k-th of the window's own columns (0 the first after Propias).
    QString propia(int fila, int k) const;
    void pon(int fila, ColumnaVenta c, const QString &texto);
    void ponPropia(int fila, int k, const QString &texto);
    // The caption a column shows (the total's names the currency).
    void ponTitulo(ColumnaVenta c, const QString &titulo);

    // The amount of a field (importeDe: blank is 0, a text that is not a
    // number throws TextConversionError).
    Currency importe(int fila, ColumnaVenta c) const;
    // The same naming the cell (qv::ui::importeDe over the grid: the focus
    // goes to it when shown under capturaNumerica).
    Currency importeCampo(int fila, ColumnaVenta c) const;
    // The whole part of a field's amount (an id or a product's number).
    int entero(int fila, ColumnaVenta c) const;
    // A flag as the grid keeps it ("-1" or "0"; "false" is not set).
    bool bandera(int fila, ColumnaVenta c) const;

    // Blanks every field of line `fila` (the check box, where the window
    // keeps one, stays).
    void vaciaLinea(int fila);
    // Leaves the document with its one blank line.
    void soloLineaEnBlanco();

    // A line with neither key, nor wording, nor total: the grid's blank row.
    bool vacia(int fila) const;
    // Whether the document has no line yet: the grid holds only its one
    // blank row, with nothing in it past the check box.
    bool sinLineas() const;
    // The line a new one goes into: the blank row while there is no line
    // yet, else a row appended after the last (empty; the check box, where
    // the window keeps one, is the window's).
    int nuevaLinea();

    // The line as the CFDI states it (in the document's currency): the
    // quantity and the amounts to four decimals, the price as captured, the
    // product's number as NoIdentificacion.
    LineaDocumento linea(int fila) const;
    // The line's detail row as the save writes it (ids, amounts, flags,
    // wording, the price whole, unit and reception).
    Tfunc::FacturaDetalle detalle(int fila) const;

private:
    static int columna(ColumnaVenta c) { return int(c); }
    static int columnaPropia(int k) { return int(ColumnaVenta::Propias) + k; }
    void conectaGrid();
    // The field at (fila, columna), fila 0 the captions; empty outside.
    QString campo(int fila, int columna) const;
    void ponCampo(int fila, int columna, const QString &texto);
    // The grid's rows changed: the lines follow (the grid's row r is line r).
    void filasInsertadas(int desde, int hasta);
    void filasQuitadas(int desde, int hasta);
    // The person typed into the grid, or the grid was emptied: the fields
    // it shows take its texts.
    void celdasCambiadas(int filaDesde, int filaHasta, int colDesde, int colHasta);
    void gridVaciado();

    QPointer<qv::ui::Grid> grid_;
    QStringList titulos_;
    QList<QStringList> lineas_;  // one a model row, titulos_.size() fields each
    bool escribiendo_ = false;   // a field the model is putting into the grid
};

}  // namespace qv::documents
