#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace qv::db {
class Connection;
}
namespace Ui {
class TfrmSupervisionVentas;
}

// "SUPERVISIÓN DE VENTAS": the month's customer invoices by customer with
// their totals, and the month's sales entry summed per account.
class TfrmSupervisionVentas : public MarcoReporte {
public:
    explicit TfrmSupervisionVentas(QWidget *parent = nullptr);
    ~TfrmSupervisionVentas() override;

    std::unique_ptr<Ui::TfrmSupervisionVentas> ui;

    QString TipoDocumento;
    // The rows of grdVentas whose first column reads "Total".
    QList<int> FilasTotales;

    void FormCreate();
    void edtMesExit();
    void edtMesKeyPress();
    void btnEjecutarClick();
    void CargarFacturas();
    void CargarPolizaVentas();
    // The month's sales entry of a company into an entry grid in the summary
    // layout (below its title rows).
    static void LlenaPolizaVentas(qv::db::Connection &cnn, int idEmpresa, int ejercicio, int mes, ModeloRejilla &m);
    void grdVentasSelectCell(int fila);
    void btnEnviarXLSRepClick();
    void btnEnviarXLSClick();

protected:
    void FormShow() override;

private:
    QStringList titulos() const;
};

extern TfrmSupervisionVentas *frmSupervisionVentas;
