#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmRepPolDetIVAporPag;
}

// "PÓLIZA DE CRUCE PARA DETERMINAR EL IVA POR PAGAR": runs the monthly IVA
// closing of the company and shows the entry it leaves as a diary entry.
// The window posts nothing itself; the closing decides the accounts.
class TfrmRepPolDetIVAporPag : public MarcoReporte {
public:
    explicit TfrmRepPolDetIVAporPag(QWidget *parent = nullptr);
    ~TfrmRepPolDetIVAporPag() override;

    std::unique_ptr<Ui::TfrmRepPolDetIVAporPag> ui;

    int IDTipoPoliza = 0;  // the "Cierre Mensual IVA" entry type, 0 when missing
    QString TituloReporte;

    void btnEjecutarClick();
    void btnLimpiarClick();
    void LlenaPoliza();
    void ArmaTitulos();

protected:
    void FormShow() override;
};

extern TfrmRepPolDetIVAporPag *frmRepPolDetIVAporPag;
