#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <QDate>
#include <QList>
#include <memory>

namespace Ui {
class TfrmRepEdoCtaSubCta;
}

// "ESTADO DE CUENTA POR SUBCUENTA": every movement of each subaccount under
// the ticked major accounts (none ticked: all of the current company's),
// one per row with a running balance by the account's nature, a totals row
// per subaccount and a closing row per major account.  "A la Fecha" starts
// from zero and runs to one day; "Por Periodo" opens each account at the
// end of the month before the range.
class TfrmRepEdoCtaSubCta : public MarcoReporte {
public:
    explicit TfrmRepEdoCtaSubCta(QWidget *parent = nullptr);
    ~TfrmRepEdoCtaSubCta() override;

    std::unique_ptr<Ui::TfrmRepEdoCtaSubCta> ui;

    QDate FechaCorte;
    QDate FechaSaldoInicial;
    int MesInicial = 0;
    int MesFinal = 0;
    QString TextoFecha;
    QString NombreEmpresa;
    // Ten-thousandths.
    qint64 TotalCargos = 0;
    qint64 TotalAbonos = 0;
    qint64 SaldoActualMayor = 0;
    QList<int> RenglonesTotales;
    bool HuboError = false;
    QString MensajeErrores;

    // The columns of the major-account grid.
    enum { colMarca = 0, colPosicion = 1, colNombre = 2, colIDSubcuenta = 3 };

    void FormCreate();
    void rgpTipoPeriodoClick();
    void edtFechaExit();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

protected:
    void FormShow() override;

private:
    struct Movimiento;
    void LlenaGridMayores();
    bool LeePeriodo();
    void LlenaEstadoCuenta(bool porPeriodo);
};

extern TfrmRepEdoCtaSubCta *frmRepEdoCtaSubCta;
