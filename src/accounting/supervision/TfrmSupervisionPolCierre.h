#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmSupervisionPolCierre;
}

// "SUPERVISIÓN DE PÓLIZAS DE CIERRE": the two year-closing entries of the
// company and branch (results into the year's profit, tax advances against
// that profit), generated again on request through their closing routines
// and shown as one summed entry.
class TfrmSupervisionPolCierre : public MarcoReporte {
public:
    explicit TfrmSupervisionPolCierre(QWidget *parent = nullptr);
    ~TfrmSupervisionPolCierre() override;

    std::unique_ptr<Ui::TfrmSupervisionPolCierre> ui;

    QString NomTipoPoliza;  // "Cierre Anual Resultados" or "Cierre Anual Impuestos"
    int IDTipoPoliza = 0;   // 0 when the type is not in the catalogue
    QString Titulo;
    QString NomEmpresa;  // the legal name without its company-type suffix

    void rgpTipoPolizaClick();
    void btnEjecutarClick();
    void btnLimpiarClick();
    void CargarPoliza();
    void GenerarTitulo();

protected:
    void FormShow() override;
};

extern TfrmSupervisionPolCierre *frmSupervisionPolCierre;
