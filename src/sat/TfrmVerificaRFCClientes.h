#pragma once

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmVerificaRFCClientes;
}
class ReporteRejilla;

// "VERIFICACIÓN DEL RFC DE CLIENTES": the customers of the invoices of a
// quarter whose RFC does not fit their person type, one row per invoice,
// with the reasons and the customer's most recent invoice number, for
// printing or export to Excel.
class TfrmVerificaRFCClientes : public QWidget {
public:
    explicit TfrmVerificaRFCClientes(QWidget *parent = nullptr);
    ~TfrmVerificaRFCClientes() override;

    std::unique_ptr<Ui::TfrmVerificaRFCClientes> ui;

    // The invoices looked at: months MesInicial to MesFinal of Ejercicio
    // (the first quarter of 2011, when the RFC check became compulsory).
    int Ejercicio = 2011;
    int MesInicial = 1;
    int MesFinal = 3;
    static std::function<QDate()> Hoy;

    enum Columna { colTipoCliente = 0, colNumero, colNombre, colTipoPersona, colRFC, colError, colFactura, numColumnas };

    void FormCreate();
    void btnEjecutarClick();
    void btnLimpiarClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnEnviarXLSClick();
    void btnSalirClick();

    std::unique_ptr<ReporteRejilla> Reporte();

private:
    void DejaFilaVacia();
};

extern TfrmVerificaRFCClientes *frmVerificaRFCClientes;
