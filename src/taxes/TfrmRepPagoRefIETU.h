#pragma once

#include "taxes/MarcoDeterminacion.h"

#include <memory>

namespace Ui {
class TfrmRepPagoRefIETU;
}

// "DETERMINACION DEL IMPUESTO EMPRESARIAL A TASA ÚNICA": the monthly IETU
// provisional payments of one year as declarations, on both bases: income
// collected less deductions paid, accumulated from January, at the year's
// rate, less the credits applied in their fixed order and the payments of
// earlier months.
class TfrmRepPagoRefIETU : public MarcoDeterminacion {
public:
    explicit TfrmRepPagoRefIETU(QWidget *parent = nullptr);
    ~TfrmRepPagoRefIETU() override;

    std::unique_ptr<Ui::TfrmRepPagoRefIETU> ui;

    qv::Currency PorcentajeIETU;

    void CalculaIETU(QTableView *grid, bool edoCta);

protected:
    void FormShow() override;
    void Ejecuta() override;
    void Calcula(QTableView *grid, bool edoCta) override { CalculaIETU(grid, edoCta); }
    void RecalculaColumna(QTableView *grid, int col) override;
    void LeeEjercicio() override;
    void EneroCargado(QTableView *grid, int col) override;

private:
    qv::Currency DelMesAnterior(const QTableView *grid, int col, int mes, int fila) const;
    void Escribe(QTableView *grid, int col, int fila, qv::Currency v, bool conCero = false);
};

extern TfrmRepPagoRefIETU *frmRepPagoRefIETU;
