#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmSupervisionNotas;
}

// "SUPERVISIÓN DE DEVOLUCIONES": the supplier credit notes applied to
// invoices in a month, supplier by supplier, and the ledger's entry of those
// notes by major account, narrowed by currency, supplier type and entry.
// It only reads.
class TfrmSupervisionNotas : public MarcoReporte {
public:
    explicit TfrmSupervisionNotas(QWidget *parent = nullptr);
    ~TfrmSupervisionNotas() override;

    std::unique_ptr<Ui::TfrmSupervisionNotas> ui;

    const QString TipoPersona = QStringLiteral("Proveedor");
    int IDPesos = 0, IDDolares = 0;
    int IDMoneda = 0;                                      // 0: every currency
    QString MonedaSeleccionada = QStringLiteral("TODAS");  // "TODAS", "PESOS" or "DÓLARES"
    QString TipoProveedor;                                 // empty: every type
    int IDPoliza = 0;                                      // 0: every entry of the month
    QString TituloPoliza, TituloImpresion, NombreArchivo;

    void cbxTipoProveedorChange();
    void cbxTipoMonedaChange();
    void cbxNumPolizaChange();
    void btnEjecutarClick();
    void btnLimpiarClick();
    void LlenaNumPolizas();
    void LlenaNotas();
    void LlenaPoliza();

protected:
    void FormShow() override;

private:
    QStringList titulosImpresion() const;
};

extern TfrmSupervisionNotas *frmSupervisionNotas;
