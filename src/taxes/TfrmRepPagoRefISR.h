#pragma once

#include "database/procedures/CalculoISR.h"
#include "taxes/MarcoDeterminacion.h"

#include <memory>

namespace Ui {
class TfrmRepPagoRefISR;
}

// "DETERMINACION DEL IMPUESTO SOBRE LA RENTA": the monthly ISR provisional
// payments of one year as declarations.  A legal entity pays on its invoiced
// income times the profit coefficient typed here, by cheque issued only; a
// natural person on the income collected less the deductions paid, by the
// monthly tariff, on the pages its check boxes choose.
class TfrmRepPagoRefISR : public MarcoDeterminacion {
public:
    explicit TfrmRepPagoRefISR(QWidget *parent = nullptr);
    ~TfrmRepPagoRefISR() override;

    std::unique_ptr<Ui::TfrmRepPagoRefISR> ui;

    bool Fisica = false;
    qv::Currency PorcentajeISR;
    qv::Currency CoeficienteEneFeb, CoeficienteMarDic;
    // The year's ISR tariff, read at each run of a natural person.
    std::vector<qv::taxes::isr::Tarifa> Tarifas;

    static constexpr const char *kCoefEneFeb = "Coeficiente de Utilidad Enero - Febrero";
    static constexpr const char *kCoefMarDic = "Coeficiente de Utilidad Marzo - Diciembre";

    void CalculaISRMoral(QTableView *grid, bool edoCta);
    void CalculaISRFisica(QTableView *grid, bool edoCta);
    void RecalculaColumnaMoral(QTableView *grid, int col);
    void RecalculaColumnaFisica(QTableView *grid, int col);

protected:
    void FormShow() override;
    void Ejecuta() override;
    int RejillasPorCalcular() const override;
    void Calcula(QTableView *grid, bool edoCta) override;
    void RecalculaColumna(QTableView *grid, int col) override;
    void LeeEjercicio() override;
    void EneroCargado(QTableView *grid, int col) override;

private:
    // The value of `fila` in the column of the month before `mes`, the one
    // furthest right (0 in the first column and when there is none).
    qv::Currency DelMesAnterior(const QTableView *grid, int col, int mes, int fila) const;
    void Escribe(QTableView *grid, int col, int fila, qv::Currency v, bool conCero = false);
};

extern TfrmRepPagoRefISR *frmRepPagoRefISR;
