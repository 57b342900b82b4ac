#pragma once

#include "platform/money/Currency.h"
#include "reports/MarcoEstados.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantHash>
#include <memory>

namespace Ui {
class TfrmRepComprasDiarias;
}

// "ESTADO DE COMPRAS DIARIAS": the supplier invoices of a range of invoice
// dates with the payments, deposits, credit notes and advances applied to
// them, supplier by supplier, with each supplier's opening balance, the
// balance left on each invoice and the supplier's totals.  One query for
// the documents and one for every listed supplier's opening balance; it
// only reads.
class TfrmRepComprasDiarias : public MarcoEstados {
public:
    explicit TfrmRepComprasDiarias(QWidget *parent = nullptr);
    ~TfrmRepComprasDiarias() override;

    std::unique_ptr<Ui::TfrmRepComprasDiarias> ui;

    int IDMonedaPesos = 0, IDMonedaDolares = 0;
    int IDMoneda = 0;       // 0: every currency
    QString TipoProveedor;  // empty: every type
    int IDProveedor = 0;    // 0: every supplier
    QString NombreCorto;    // the legal name before its first "," and "."

    Periodo PeriodoElegido() const override { return Periodo::Ninguno; }
    void cbxTipoProveedorChange();
    void cbxTipoMonedaChange();
    void cbxNomProvChange();
    void btnEjecutarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    void LlenaComprasDiarias();
    QString ArmaConsulta(QVariantHash &valores) const;

protected:
    void FormShow() override;
};

extern TfrmRepComprasDiarias *frmRepComprasDiarias;
