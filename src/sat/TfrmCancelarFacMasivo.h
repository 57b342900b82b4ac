#pragma once

#include "sat/ServiciosSAT.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmCancelarFacMasivo;
}

// "CANCELACIÓN MASIVA DE VENTAS": lists the company's and branch's customer
// invoices of a range of months or of invoice numbers and cancels the ticked
// ones, first at the SAT through the stamping provider and then in the
// books.  One invoice's failure never stops the run: it is left as it was
// and named in the closing summary.
class TfrmCancelarFacMasivo : public QWidget {
public:
    explicit TfrmCancelarFacMasivo(QWidget *parent = nullptr);
    ~TfrmCancelarFacMasivo() override;

    std::unique_ptr<Ui::TfrmCancelarFacMasivo> ui;

    void FormCreate();
    void FormShow();
    void rgpTipoPeriodoClick();
    void cbxTipoFacturasChange();
    void btnEjecutarClick();
    void brnCancelarSelClick();
    void btnCancelarClick();
    void btnSalirClick();
    void chkSelectTodosClick();

    // Grid columns.
    enum Columna {
        colSel = 0, colSerie, colNumero, colFecha, colCliente, colRFC, colTotal, colSaldo, colEstado,
        colCancelacionSAT, colUUID, colPAC, colIDFactura, numColumnas
    };

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CargarDatosPAC();
    void LlenarFacturas(const QString &modo);
    void dejaFilaVacia();

    QString TipoComprobante;
    qv::servicios::DatosPAC pac_;
    int Ejercicio = 0, MesIni = 0, MesFin = 0;
    int NumIni = 0, NumFin = 0;
    QString TipoFacturas;
    int IDCliente = 0;
    bool mostrada_ = false;
};

extern TfrmCancelarFacMasivo *frmCancelarFacMasivo;
