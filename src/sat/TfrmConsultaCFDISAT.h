#pragma once

#include "sat/ServiciosSAT.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmConsultaCFDISAT;
}

// "CONSULTA EL ESTATUS DE LOS CFDI'S EN EL SAT": follows up the cancellation
// requests of sales invoices.  For each ticked request it asks the SAT,
// through the stamping provider, for the state of the invoice, shows the
// answer, stores it with the request and cancels in the books an invoice
// the SAT reports cancelled.
class TfrmConsultaCFDISAT : public QWidget {
public:
    explicit TfrmConsultaCFDISAT(QWidget *parent = nullptr);
    ~TfrmConsultaCFDISAT() override;

    std::unique_ptr<Ui::TfrmConsultaCFDISAT> ui;

    void FormCreate();
    void FormShow();
    void btnBuscarClick();
    void btnActualizarClick();
    void btnAgregarClick();
    void btnRepFacCanceladasClick();
    void btnSalirClick();

    enum Columna {
        colSel = 0, colFecha, colFactura, colUUID, colCliente, colTotal, colEnviada, colFechaSolicitud,
        colEstatusSistema, colEstatusSAT, colDias, colIDFactura, colIDCancelacion, colTotalFac, colRFCEmisor,
        colRFCReceptor, numColumnas
    };

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CargarDatosPAC();
    void LlenarSolicitudes();
    void llena(const QString &numFactura);
    void dejaFilaVacia();

    QString TipoComprobante;
    qv::servicios::DatosPAC pac_;
    bool mostrada_ = false;
};

extern TfrmConsultaCFDISAT *frmConsultaCFDISAT;
