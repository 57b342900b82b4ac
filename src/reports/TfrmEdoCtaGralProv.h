#pragma once

#include "platform/money/Currency.h"
#include "reports/MarcoEstados.h"

#include <QString>
#include <QVariantHash>
#include <memory>

namespace Ui {
class TfrmEdoCtaGralProv;
}

// "ESTADO DE CUENTA GENERAL DE PROVEEDORES": one row per supplier with its
// opening balance, the invoices registered and the payments made over a
// range of dates and its closing balance, then the totals and a closing
// summary.  One grouped query for the suppliers' movements and one for all
// their opening balances; it only reads.
class TfrmEdoCtaGralProv : public MarcoEstados {
public:
    explicit TfrmEdoCtaGralProv(QWidget *parent = nullptr);
    ~TfrmEdoCtaGralProv() override;

    std::unique_ptr<Ui::TfrmEdoCtaGralProv> ui;

    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    QString NombreCorto;
    qv::Currency TotalInicial, TotalCargos, TotalAbonos;

    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }
    void btnEjecutarClick();
    void btnLimpiarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    QString ArmaConsulta(QVariantHash &valores) const;

protected:
    void FormShow() override;

private:
    void PonTitulos();
};

extern TfrmEdoCtaGralProv *frmEdoCtaGralProv;
