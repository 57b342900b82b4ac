#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"

#include <memory>

namespace Ui {
class TfrmModFichaDeposito;
}

class ModeloRevisionFichas;

// "MODIFICA DEPÓSITO DE COBRANZA": every line of one deposit (collection
// report) of a bank account, month and Rep. Cob. number, with what each
// document had collected before and what it still owes, the report's totals
// by credit and cash sales, its printing and workbook, and the deletion of
// the ticked voucher lines (each document back to its register row before).
class TfrmModFichaDeposito : public MarcoReporte {
public:
    explicit TfrmModFichaDeposito(QWidget *parent = nullptr);
    ~TfrmModFichaDeposito() override;

    std::unique_ptr<Ui::TfrmModFichaDeposito> ui;

    int IDCuentaBanco = 0;
    int NumDeposito = 0;
    QDate FechaInicial, FechaFinal;
    QString TituloReporte;
    QString NomBanco;
    qv::Currency TotalReporte, TotalCredito, TotalContado, TotalSeleccionado;
    // The daily collection report of the companies that keep one: Rep. Cob.
    // is typed and names the day of the month.
    bool EsReporteDiario = false;

    // The grid's columns.
    enum Columna {
        cMarca = 0,
        cCliente,
        cDocumento,
        cImporte,
        cCobranzaAnterior,
        cCobrado,
        cSaldo,
        cTipoCobro,
        cNumCobro,
        cBanco,
        cIDDeposito,
        cIDFicha,
        cIDFichaDetalle,
        cTipoPago,
        cCobradoOriginal,
        NumColumnas
    };

    void cbxNomBancoChange();
    void edtEjercicioExit();
    void edtMesExit();
    void edtRepCobExit();
    void btnEjecutarClick();
    void MuestraReporte();
    // Recomputes the four totals from the grid and shows them.
    void grdDepositosEditingDone();
    void grdDepositosCheckBoxClick();
    void btnEliminarFichaClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnEnviarXLSClick();
    void btnLimpiarClick();

    // The data rows (after the two fixed ones).
    int Renglones() const;
    bool Marcado(int fila) const;
    void Marca(int fila, bool marcado);

protected:
    void FormShow() override;

private:
    ModeloRevisionFichas *Modelo() const;
    void PonTitulosGrid(const QString &titulo);
    // The fixed rows and one empty data row with its check box.
    void DejaVacia();
    void MuestraTotales();
    QStringList TitulosImpresion() const;
};

extern TfrmModFichaDeposito *frmModFichaDeposito;
