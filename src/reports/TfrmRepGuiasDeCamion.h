#pragma once

#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"
#include "reports/InformeCarga.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmRepGuiasDeCamion;
}

// "REPORTE DE CARGAS DE CAMIONES": one trip of a truck (its number, date,
// permit holder, truck, driver and route) with the waybills loaded on it,
// typed by number.  A new report takes the next number; typing a stored
// report's number and Enter shows it for changes.  The report and its
// waybills are saved as one unit of work and printed through the template
// "Rep_InfoCarga.rav".  Only this company's and branch's reports, trucks,
// drivers and waybills are read.
class TfrmRepGuiasDeCamion : public QWidget {
public:
    explicit TfrmRepGuiasDeCamion(QWidget *parent = nullptr);
    ~TfrmRepGuiasDeCamion() override;

    std::unique_ptr<Ui::TfrmRepGuiasDeCamion> ui;

    // The report in the window: its id (0 while it is a new one), its
    // number and the number shown when the window was cleared.
    int IDInforme = 0;
    qint64 NumInforme = 0;
    qint64 NumMostrado = 0;
    int IDPermisionario = 0, IDCamion = 0, IDChofer = 0, IDOrigen = 0, IDDestino = 0;
    // Last chosen in their lists (the workbook's name).
    QString ClavePermisionario;
    qint64 NumCamion = 0;
    // The waybills of the load grid, in its order, and their totals.
    QList<qv::reports::GuiaInforme> Guias;
    qv::reports::TotalesInforme Totales;
    // The hidden lists beside the driver and city lists.
    qv::ui::Lista cbxIDChofer, cbxNumChofer, cbxIDOrigen, cbxNomOrigen, cbxIDDestino, cbxNomDestino;
    // Now, replaceable by tests.
    std::function<QDateTime()> Ahora = [] { return QDateTime::currentDateTime(); };

    void LimpiaInforme();
    void CargaInforme(const qv::reports::InformeLeido &informe);
    // False, with its message shown, when a waybill number holds letters or
    // names a waybill already on another load report.
    bool CargaGuias();
    void ImprimeInforme();

    void edtNumInformeEnter();
    void cbxCvePermisionarioChange();
    // False when the typed truck number is not a number.
    bool cbxCamionChange();
    void cbxChoferChange();
    bool cbxCveOrigenChange();
    bool cbxCveDestinoChange();
    void btnGuardarClick();
    void btnQuitarGuiasClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnImprimirClick();
    QString NombreArchivo() const;

private:
    void PreparaGrids();
    void LlenaChoferes();
    void EligeChofer(int id, const QString &numero, const QString &nombre);
    void MuestraGuias();
    void SiguienteCeldaNumero();
};

extern TfrmRepGuiasDeCamion *frmRepGuiasDeCamion;
