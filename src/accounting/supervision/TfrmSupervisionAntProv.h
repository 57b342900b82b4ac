#pragma once

#include "accounting/supervision/SupervisionAnticipos.h"

#include <memory>

namespace Ui {
class TfrmSupervisionAntProv;
}

// "SUPERVISIÓN DE ANTICIPOS DE PROVEEDORES": for one kind of supplier
// advance (goods or services, pesos or dollars) and the month of the
// advances, every application to a supplier document listed by supplier,
// and the entry of the applications to invoices.
class TfrmSupervisionAntProv : public SupervisionAnticipos {
public:
    explicit TfrmSupervisionAntProv(QWidget *parent = nullptr);
    ~TfrmSupervisionAntProv() override;

    std::unique_ptr<Ui::TfrmSupervisionAntProv> ui;

    QString TipoProveedor = QStringLiteral("Bienes");  // "Bienes" or "Servicios"

    void rgpProveedoresClick();
    void btnEjecutarClick();
    void btnLimpiarClick();
    void CargarAnticiposPesos();
    void CargarAnticiposDolares();
    void CargarPoliza();

protected:
    void FormShow() override;
    Parte parte() const override;

private:
    QStringList titulos(const QString &que) const;
};

extern TfrmSupervisionAntProv *frmSupervisionAntProv;
