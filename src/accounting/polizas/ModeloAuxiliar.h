#pragma once

#include "platform/money/Currency.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <vector>

// The rows of the subsidiary ledger as a table model: one query's movements
// can run to hundreds of thousands of rows, so each row keeps its amounts as
// numbers and the texts are made only for the rows the view paints.
//
// Columns: 0 date (or a heading), 1 description (or a totals label), 2 entry
// reference, 3 cargo, 4 abono, 5 balance, 6 (hidden) the major account the
// row belongs to; the screen grid has four more hidden columns, never filled.
class ModeloAuxiliar : public QAbstractTableModel {
public:
    enum class Tipo : unsigned char {
        Vacio,                // an empty row
        Movimiento,           // one ledger movement
        EncabezadoMayor,      // major account: name and opening balance
        EncabezadoSubcuenta,  // subaccount: name and opening balance
        Totales,              // month, subaccount or major-account totals
    };
    struct Renglon {
        Tipo tipo = Tipo::Vacio;
        QString texto[3];  // columns 0..2
        QString mayor;     // column 6
        qint64 importe[3] = {0, 0, 0};  // columns 3..5, raw ten-thousandths
        unsigned char hay = 0;          // bit i: column 3+i holds an amount
        bool negrita = false;
        bool negritaSaldo = false;
        bool azul = false;  // the heading cells on sky blue
    };

    ModeloAuxiliar(int columnas, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces every row at once (one reset, whatever the count).
    void asigna(std::vector<Renglon> renglones);
    void limpia();
    const std::vector<Renglon> &renglones() const { return renglones_; }
    // The text a cell shows ("" when none); amounts as "###,###,##0.00".
    QString texto(int fila, int columna) const;
    // The text of column 3 of a heading row ("Saldo inicial: ").
    static QString etiquetaSaldoInicial();

    static QString formato(qv::Currency importe);
    static const QColor &azulCielo();
    static const QColor &amarillo();

private:
    int columnas_;
    std::vector<Renglon> renglones_;
};
