#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"
#include "taxes/PolizaNomina.h"

#include <memory>

namespace Ui {
class TfrmPolizaNominas;
}

// The month's wage entries: with TipoPoliza "Nom" a run generates the nómina
// entry of the wage kind from the company's nómina database and shows it with
// the nómina database's accumulated concepts, checking the employees' links
// when the totals differ; with "SS Info" or "2% S/Nominas" it only shows the
// entry of that type the capture windows posted for the month.
class TfrmPolizaNominas : public MarcoReporte {
public:
    explicit TfrmPolizaNominas(QWidget *parent = nullptr);
    ~TfrmPolizaNominas() override;

    std::unique_ptr<Ui::TfrmPolizaNominas> ui;

    // Mode fields.
    QString TipoPoliza = QStringLiteral("Nom");
    QString TipoNomina = QStringLiteral("Asalariados");

    QString NomMes, RazonSocialCorta, NomTipoPoliza, TextoPeriodos, MensajeErrores, MensajeEnlaces;
    int IDTipoPoliza = 0, NumMovimiento = 0;
    QDate FechaPoliza;
    bool HuboError = false, Cancelado = false, FaltanEnlaces = false;
    qv::Currency TotalCargos, TotalAbonos, Diferencia;
    qv::Currency TotalNetoPoliza, TotalPercepPoliza, TotalSueldoPoliza;
    qv::Currency TotalNetoNomina, TotalPercepNomina, TotalSueldoNomina;

    void btnEjecutarClick();
    // False when the run ends here (cancelled or stopped, message shown).
    bool GenerarPolizaNomina();
    void VerificarCtasInfonavitEmpleados();
    void MostrarPoliza();
    void MostrarAcumuladoNomina();
    void VerificarEnlacesEmpleados();
    void LimpiarPantalla();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();

protected:
    void FormShow() override;

private:
    bool esNomina() const { return TipoPoliza == QLatin1String("Nom"); }
    QStringList titulos() const;
    bool conectaNominas();
};

extern TfrmPolizaNominas *frmPolizaNominas;
