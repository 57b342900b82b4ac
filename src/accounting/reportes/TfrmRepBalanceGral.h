#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <QHash>
#include <memory>

namespace Ui {
class TfrmRepBalanceGral;
}

// "BALANCE GENERAL": the balance sheet at a month's end and the income
// statement from January to it, two fixed layouts whose lines are fed by the
// major accounts of fixed names, read from the trial balance and the income
// statement procedures of the month.
class TfrmRepBalanceGral : public MarcoReporte {
public:
    explicit TfrmRepBalanceGral(QWidget *parent = nullptr);
    ~TfrmRepBalanceGral() override;

    std::unique_ptr<Ui::TfrmRepBalanceGral> ui;

    QString NombreEmpresa;
    // The amount of each fixed major account by its rule (ten-thousandths).
    QHash<QString, qint64> Cuentas;
    // The income statement's net result of the last run.
    qint64 UtilidadNeta = 0;

    void FormCreate();
    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void edtMesExit();
    void edtMesKeyPress();
    void edtNomMesKeyPress();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    QTableView *GridActivo() const;

protected:
    void FormShow() override;

private:
    void LeeCuentas(const QString &procedimiento, bool balanza);
    void LlenaEdoRes();
    void LlenaBalance();
    qint64 Cuenta(std::initializer_list<const char *> nombres) const;
};

extern TfrmRepBalanceGral *frmRepBalanceGral;
