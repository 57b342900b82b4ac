#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QStringList>
#include <memory>

namespace Ui {
class TfrmAltaPagoImpuestos;
}

// "CAPTURA IMPUESTOS FEDERALES PAGADOS": the registered federal taxes of a
// year listed by capture line with their balances; the lines marked are
// sent to the tax grid and paid whole by one cheque or transfer to the tax
// authority (its abono to the bank and each tax's register row, payment
// line and ledger lines, one unit of work).  Selecting a line shows the
// entry already posted for it.
class TfrmAltaPagoImpuestos : public MarcoReporte {
public:
    explicit TfrmAltaPagoImpuestos(QWidget *parent = nullptr);
    ~TfrmAltaPagoImpuestos() override;

    std::unique_ptr<Ui::TfrmAltaPagoImpuestos> ui;

    QString NombreEmpresa;
    int IDBancoCuenta = 0;
    QDate FechaPago;
    int MesLinea = 0;
    QString NomMesLinea, LineaCaptura, TipoPago;
    qv::Currency Importe, TotalImpuestos, Saldo;
    // Tests make the n-th write of the payment fail (0: none).
    int FallaEnEscritura = 0;

    static constexpr int kPrimerImpuesto = 5, kUltimoImpuesto = 11;

    void FormCreate();
    bool CargaLineasCaptura();
    void cbxNomBancoChange();
    void edtFechaExit();
    void cbxAplicarAChange();
    void btnEnviarSelClick();
    void CalculaSaldo();
    void LimpiaCaptura();
    void btnGuardarClick();
    void btnLimpiarClick();
    void grdLineasCapturaSelectCell(int fila);
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();

protected:
    void FormShow() override;

private:
    void PreparaGrids();
    QList<int> idsBanco_;
    int numeroMostrado_ = 0;
};

extern TfrmAltaPagoImpuestos *frmAltaPagoImpuestos;
