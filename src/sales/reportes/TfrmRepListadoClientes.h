#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmRepListadoClientes;
}

// "CATÁLOGO DE CLIENTES": the customers of the company with number, name,
// person type, RFC, address and telephones, by name, surname or number, to
// preview, print or send to a workbook.  The customer master opens it from
// "Imprimir catálogo" and shows again when it closes.  It only reads.
class TfrmRepListadoClientes : public MarcoReporte {
public:
    explicit TfrmRepListadoClientes(QWidget *parent = nullptr);
    ~TfrmRepListadoClientes() override;

    std::unique_ptr<Ui::TfrmRepListadoClientes> ui;

    // The caller key ("Alta Clientes") and the currency of the customers.
    QString Origen;
    int IDMoneda = 0;
    // The firms that keep the customer's name as stored.
    bool MuestraNomCliente = false;

    void btnEjecutarClick();
    void btnCancelarClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnEnviarXLSClick();
};

extern TfrmRepListadoClientes *frmRepListadoClientes;
