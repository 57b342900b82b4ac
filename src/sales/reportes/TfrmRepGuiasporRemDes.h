#pragma once

#include "parties/ReceptorCliente.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmRepGuiasporRemDes;
}

// "CONSULTA DE GUIAS POR REMITENTE / DESTINATARIO": for a freight carrier,
// the waybills of one shipper or consignee customer (picked by number or
// through the customer search), and for the chosen waybill its date, IVA and
// total, both parties with address and city, the remissions description, the
// collection type and its first six package lines.  Read-only.
class TfrmRepGuiasporRemDes : public QWidget, public ReceptorCliente {
public:
    explicit TfrmRepGuiasporRemDes(QWidget *parent = nullptr);
    ~TfrmRepGuiasporRemDes() override;

    std::unique_ptr<Ui::TfrmRepGuiasporRemDes> ui;

    // "Remitente" or "Destinatario", set by the menu.
    QString TipoCliente;
    int IDClienteSel = 0;
    int NumClienteSel = 0;

    void FormCreate();
    void FormShow();
    void edtNumRemDesKeyPress();
    void btnBuscaCteRemClick();
    void cbxNumGuiaChange();
    void btnLimpiarClick();
    void btnSalidaClick();
    // Lists the waybills of the chosen customer and shows the first.
    void CargarGuias();
    void RecibeCliente(const ClienteDevuelto &cliente) override;

    int IDGuiaSel() const { return idGuiaSel_; }
    int NumGuiaSel() const { return numGuiaSel_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool EsRemitente() const;
    void LimpiarDatos();
    void BuscarClientePorNumero();
    void MostrarGuia();

    int idMonedaPesos_ = 0;
    int idGuiaSel_ = 0;
    int numGuiaSel_ = 0;
    bool mostrado_ = false;
};

extern TfrmRepGuiasporRemDes *frmRepGuiasporRemDes;
