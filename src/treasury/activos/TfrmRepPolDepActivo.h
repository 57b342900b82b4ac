#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmRepPolDepActivo;
}

// "CONTROL DE DEPRECIACIÓN CONTABLE": runs the book depreciation of the
// company's fixed assets for months of a year, then shows for one asset
// class the control per asset and month and the entry the run posted.
class TfrmRepPolDepActivo : public MarcoReporte {
public:
    explicit TfrmRepPolDepActivo(QWidget *parent = nullptr);
    ~TfrmRepPolDepActivo() override;

    std::unique_ptr<Ui::TfrmRepPolDepActivo> ui;
    int IDClasificacion = 0;
    int MesInicial = 0, MesFinal = 0;
    QString TituloPoliza, TituloControl;

    void FormCreate();
    void btnEjecutarClick();
    void LlenaControlDepreciacion();
    void LlenaPoliza();
    void ArmaTitulos();
    void btnLimpiarClick();

protected:
    void FormShow() override;

private:
    int bordesPoliza(int columna, int fila) const;
    // The first closed month of the run's range, named ("MARZO 2024").
    QString MesCerrado() const;
    int filaSumas_ = -1;
};

extern TfrmRepPolDepActivo *frmRepPolDepActivo;
