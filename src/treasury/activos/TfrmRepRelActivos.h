#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <QSet>
#include <memory>

namespace Ui {
class TfrmRepRelActivos;
}

// "REPORTE DE RELACIÓN DE ACTIVOS": the company's fixed assets bought up to
// a date or within months of a year, by asset class with a total per class.
class TfrmRepRelActivos : public MarcoReporte {
public:
    explicit TfrmRepRelActivos(QWidget *parent = nullptr);
    ~TfrmRepRelActivos() override;

    std::unique_ptr<Ui::TfrmRepRelActivos> ui;
    // The caller: "Alta Activos" from the purchase window, empty from the menu.
    QString Origen;
    QDate Fecha;
    int MesInicial = 0, MesFinal = 0;
    QString Titulo;

    void FormCreate();
    void rgpTipoPeriodoClick();
    void btnEjecutarClick();
    void LlenaReporte();
    void TituloReporte();
    void btnCancelarClick();

protected:
    void FormShow() override;

private:
    bool alaFecha() const;
    int bordes(int columna, int fila) const;
    QSet<int> encabezados_;
};

extern TfrmRepRelActivos *frmRepRelActivos;
