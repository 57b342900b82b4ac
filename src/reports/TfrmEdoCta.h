#pragma once

#include "platform/money/Currency.h"
#include "reports/MarcoEstados.h"

#include <QString>
#include <QVariantHash>
#include <memory>

namespace Ui {
class TfrmEdoCta;
}

// "EDO. DE CUENTA DE CLIENTES": the customers' invoices registered in a
// range of dates in national currency and the collections, notes, advances
// and cheques applied to them, customer by customer, with the statement's
// totals and closing summary.  One query fills the grid; it only reads.
class TfrmEdoCta : public MarcoEstados {
public:
    explicit TfrmEdoCta(QWidget *parent = nullptr);
    ~TfrmEdoCta() override;

    std::unique_ptr<Ui::TfrmEdoCta> ui;

    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    QString NombreCorto;
    qv::Currency TotalCargos, TotalAbonos, TotalSaldo;

    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }
    void cbxNomCteChange();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    QString ArmaConsulta(bool pesos, QVariantHash &valores) const;

protected:
    void FormShow() override;

private:
    void Llena(bool pesos);
    void Totales();
};

extern TfrmEdoCta *frmEdoCta;
