#pragma once

#include "platform/sheet/ModeloRejilla.h"

#include <vector>

// The file grid of the import window: the loaded workbook as texts, row 0
// its titles, column 0 a check box on every data row once a workbook is
// loaded (the rows "Quitar Filas seleccionadas" removes), workbook column A
// in column 1.
class ModeloArchivo : public ModeloRejilla {
public:
    using ModeloRejilla::ModeloRejilla;

    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The data rows carry check boxes (after a load).
    bool conMarcas = false;
    bool marcada(int fila) const { return fila >= 0 && fila < int(marcas_.size()) && marcas_[fila]; }
    void marca(int fila, bool si);
    // Removes every checked data row, the others keeping their order; gives
    // how many went.
    int quitaMarcadas();
    void limpiaMarcas() { marcas_.clear(); }

private:
    std::vector<char> marcas_;
};
