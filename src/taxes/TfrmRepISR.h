#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "database/procedures/LecturaISR.h"
#include "platform/money/Currency.h"
#include "taxes/SoporteCalculo.h"

#include <functional>
#include <memory>

namespace Ui {
class TfrmRepISR;
}

// "CÁLCULO DEL (I.S.R.)": the monthly provisional ISR of one year on the
// cash basis, by bank statement and by cheque registration, laid out by the
// company's person type: individuals by the tariff tables, REPSICO companies
// at 3 %, other companies by profit coefficient (the two coefficients kept
// as year balances).
class TfrmRepISR : public MarcoReporte, public qv::taxes::RegresoSoporte {
public:
    explicit TfrmRepISR(QWidget *parent = nullptr);
    ~TfrmRepISR() override;

    std::unique_ptr<Ui::TfrmRepISR> ui;

    enum class Esquema { Fisica, Repsico, Moral };
    static constexpr const char *kCoefEneFeb = "Coeficiente de Utilidad Enero - Febrero";
    static constexpr const char *kCoefMarDic = "Coeficiente de Utilidad Marzo - Diciembre";

    Esquema Tipo = Esquema::Fisica;
    int UltimoMes = 0;
    qv::Currency PorcentajeISR;
    qv::Currency CoeficienteEneFeb;
    qv::Currency CoeficienteMarDic;
    QString TipoCalculo;
    QString NombreEmpresa;
    qv::taxes::isr::Cuentas Cuentas;
    // What the last run could not read, shown after it.
    QString MensajeNotas;
    // The months of the last run without a tariff in force ("No hay tarifa de
    // ISR para Marzo 2024"), told after the run.
    QStringList SinTarifa;

    void FormCreate();
    // Loads the year; false (told) when its text is no whole number.
    bool edtEjercicioExit();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void btnRecalcularClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    // "Soporte del cálculo": the support of the active tab's basis.
    void btnSoporteClick();
    void regresaDeSoporte(const QString &origen) override;

    void CalculaPersonaFisica(QTableView *grid);
    void CalculaRepsico(QTableView *grid);
    void CalculaPersonaMoral(QTableView *grid);
    bool LeeCoeficientes();
    // The number of rows of a grid's layout.
    int Filas(const QTableView *grid) const;

protected:
    void FormShow() override;

private:
    void PreparaGrids();
    QString TituloDe(const QTableView *grid, bool conEjercicio) const;
    QList<QTableView *> Grids() const;
    QTableView *GridActivo() const;
    bool EsEdoCta(const QTableView *grid) const;
    qv::taxes::isr::Peticion Peticion(const QTableView *grid) const;
    qv::taxes::isr::Hoja LeeHoja(const QTableView *grid) const;
    void EscribeHoja(QTableView *grid, const qv::taxes::isr::Hoja &h);
    void VaciaMeses(QTableView *grid);
    void OcultaMeses(QTableView *grid);
    void GuardaCoeficientes();
    void CalculaSobreBase(QTableView *grid,
                          const std::function<void(qv::taxes::isr::Hoja &, const qv::taxes::isr::Figuras &)> &impuesto);
    void Anota(const QStringList &notas);
    void AvisaSinTarifa(QStringList meses);
    // What both bases of one run share, read once.
    qv::taxes::isr::Comunes comunes_;
    bool calculado_[2] = {false, false};
    std::vector<qv::taxes::isr::Tarifa> tarifas_;
};

extern TfrmRepISR *frmRepISR;
