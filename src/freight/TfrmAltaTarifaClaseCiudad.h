#pragma once

#include "freight/VentanaCatalogo.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"

#include <array>
#include <memory>

namespace Ui {
class TfrmAltaTarifaClaseCiudad;
}
class QLineEdit;

// The freight tariff of each destination city for each of the five freight
// classes, in force from a date: the window shows each city's most recent
// group of tariffs and adds a new group; the waybill prices with them
// through Tfnc.TarifaClaseCiudad.  Rows are only added.
class TfrmAltaTarifaClaseCiudad : public qv::freight::VentanaCatalogo {
public:
    explicit TfrmAltaTarifaClaseCiudad(QWidget *parent = nullptr);
    ~TfrmAltaTarifaClaseCiudad() override;

    std::unique_ptr<Ui::TfrmAltaTarifaClaseCiudad> ui;

    int IDCiudad = 0;
    QString NomCiudad;
    qv::ui::Lista cbxIDCiudad, cbxNomCiudad;
    const QString TituloReporte = QStringLiteral("Tarifas por Clase y Ciudad");

    void FormShow() override;
    void LimpiarCaptura();
    void cbxCveCiudadChange();
    void MostrarTarifasCiudad();
    void grdTarifasClaseCiudadSelectCell(int fila);
    void btnGuardarClick() override;
    void btnLimpiarClick() override;

private:
    std::array<QLineEdit *, 5> clases() const;
};

extern TfrmAltaTarifaClaseCiudad *frmAltaTarifaClaseCiudad;
