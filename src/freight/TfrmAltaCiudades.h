#pragma once

#include "freight/VentanaCatalogo.h"
#include "platform/money/Currency.h"

#include <memory>

namespace Ui {
class TfrmAltaCiudades;
}

// The cities a carrier ships from and to (number, key, name, federal state,
// tariff group, kilometres): created and changed here, none deleted; the
// tariffs per city and class and the waybill read them by id and key.
class TfrmAltaCiudades : public qv::freight::VentanaCatalogo {
public:
    explicit TfrmAltaCiudades(QWidget *parent = nullptr);
    ~TfrmAltaCiudades() override;

    std::unique_ptr<Ui::TfrmAltaCiudades> ui;

    int IDCiudad = 0, IDEstado = 0;

    void FormShow() override;
    void LimpiarCaptura();
    void edtNumCiudadEnter();
    void grdCiudadesSelectCell(int fila);
    void cbxEntidadFederativaChange();
    void btnGuardarClick() override;
    void btnLimpiarClick() override;

private:
    // The city row of the view by a condition on it; false when none.
    bool MostrarCiudad(const QString &condicion, const QVariant &valor);
    QStringList HayCambios();
    int GuardarCambios(const QStringList &cambios, int numero);
    QString numeroPropuesto() const;
};

extern TfrmAltaCiudades *frmAltaCiudades;
