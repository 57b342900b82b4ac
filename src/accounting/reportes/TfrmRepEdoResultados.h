#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <QHash>
#include <memory>

namespace Ui {
class TfrmRepEdoResultados;
}

// "ESTADO DE RESULTADOS CONTABLE": the accrual income statement of a year,
// month by month up to the last month with movements and accumulated: the
// accounts of the fixed major accounts in sections with their totals and
// the computed totals down to the month's fiscal and accounting profit,
// without the year-closing entries.  The year's depreciation entries are
// generated first.
class TfrmRepEdoResultados : public MarcoReporte {
public:
    explicit TfrmRepEdoResultados(QWidget *parent = nullptr);
    ~TfrmRepEdoResultados() override;

    std::unique_ptr<Ui::TfrmRepEdoResultados> ui;

    QString NombreEmpresa;
    int NumMeses = 0;
    // The major account of each fixed name (0 when the company lacks it).
    QHash<QString, int> Mayores;
    // The sentences of the required major accounts the company lacks.
    QString AvisoCuentas;

    void FormCreate();
    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

protected:
    void FormShow() override;

private:
    void LeeEjercicio();
    int LlenaSeccion(int idMayor, bool porMayor, const QString &etiqueta);
    void FilaCalculada(const QString &etiqueta, const QList<std::pair<int, QString>> &terminos, bool siempre);
    qint64 TotalMostrado(const QString &etiqueta, int mes) const;
    void ColoreaTotales();
    std::vector<struct CuentaResultados> cuentas_;
};

extern TfrmRepEdoResultados *frmRepEdoResultados;
