#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmSupervisionAntProv;
}

// "SUPERVISIÓN DE ANTICIPOS DE PROVEEDORES": for one kind of supplier
// advance (goods or services, pesos or dollars) and the month of the
// advances, every application to a supplier document listed by supplier,
// and the entry of the applications to invoices.
class TfrmSupervisionAntProv : public MarcoReporte {
public:
    explicit TfrmSupervisionAntProv(QWidget *parent = nullptr);
    ~TfrmSupervisionAntProv() override;

    std::unique_ptr<Ui::TfrmSupervisionAntProv> ui;

    QString TipoMoneda = QStringLiteral("Pesos");      // "Pesos" or "Dólares"
    QString TipoProveedor = QStringLiteral("Bienes");  // "Bienes" or "Servicios"
    int IDMoneda = 0;
    QList<int> FilasTotales;  // list rows whose label reads "Total"

    void rgpProveedoresClick();
    void btnEjecutarClick();
    void btnLimpiarClick();
    void CargarAnticiposPesos() { cargarAnticipos(false); }
    void CargarAnticiposDolares() { cargarAnticipos(true); }
    void CargarPoliza();
    void MarcarRenglonesTotal();

protected:
    void FormShow() override;

private:
    bool dolares() const { return TipoMoneda != QLatin1String("Pesos"); }
    void preparaLista();
    void cargarAnticipos(bool dolares);
    QStringList titulos(const QString &que) const;
};

extern TfrmSupervisionAntProv *frmSupervisionAntProv;
