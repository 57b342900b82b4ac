#pragma once

#include "freight/VentanaCatalogo.h"
#include "platform/money/Currency.h"

#include <memory>

namespace Ui {
class TfrmAltaTarifaRecEntrega;
}

// The tariffs a carrier charges for picking goods up and delivering them, by
// weight range in kilograms, per pick-up or delivery type, in force from a
// date.  Only the upper bound of a range is stored (a range begins one
// kilogram above the next lower bound of its type); the waybill prices with
// them through Tfnc.TarifaRecEntrega.  Rows are only added.
class TfrmAltaTarifaRecEntrega : public qv::freight::VentanaCatalogo {
public:
    explicit TfrmAltaTarifaRecEntrega(QWidget *parent = nullptr);
    ~TfrmAltaTarifaRecEntrega() override;

    std::unique_ptr<Ui::TfrmAltaTarifaRecEntrega> ui;

    int IDRecoleccion = 0, IDEntrega = 0;
    const QString TituloReporte = QStringLiteral("Tarifas Recolección y Entrega");

    void FormShow() override;
    void LlenaTarifas();
    void PrepararCaptura();
    void MostrarTarifaVigente(const QString &tipo);
    void cbxTipoChange(const QString &tipo);
    void btnGuardarClick() override;
    void btnLimpiarClick() override;

private:
    // The tariff of one kind stored with its range checked: refused (message
    // and focus) when a range of the same type and date overlaps it.
    bool rangoLibre(int idTipo, qv::Currency desde, qv::Currency hasta, const QDate &fecha);
};

extern TfrmAltaTarifaRecEntrega *frmAltaTarifaRecEntrega;
