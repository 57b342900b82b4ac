#pragma once

#include "parties/ReceptorCliente.h"
#include "parties/ReceptorVendedor.h"
#include "purchases/NucleoRecibo.h"
#include "purchases/ReceptorCuentaDet.h"
#include "sales/selectores/ReceptorProducto.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaRecibos;
}

// "RECIBOS": the company's own numbered receipts to a customer or to a
// sundry debtor, lines of wordings priced by quantity, no taxes.  A number
// typed that is stored shows that receipt, from where it is cancelled or
// deleted.  What is not about widgets lives in NucleoRecibo.
class TfrmAltaRecibos : public QWidget,
                        public ReceptorCliente,
                        public ReceptorVendedor,
                        public ReceptorProducto,
                        public ReceptorCuentaDet {
public:
    explicit TfrmAltaRecibos(QWidget *parent = nullptr);
    ~TfrmAltaRecibos() override;

    std::unique_ptr<Ui::TfrmAltaRecibos> ui;

    // Set by the opener.
    QString TipoProducto = QStringLiteral("Servicios");

    // The receipt type of the company ("CLIENTES" or a major account's fixed
    // name) and the major account it names.
    QString TipoRecibo;
    int IDCuentaTipoRecibo = 0;
    int IDMoneda = 0;
    int IDRecibo = 0;
    int IDVendedor = 0;
    int IDRedaccion = 0;
    int NumeroPropuesto = 0;  // the number shown by ProponeNumero
    ContraparteRecibo Contraparte;

    void FormShow();
    void LimpiarPantalla();
    void ProponeNumero();
    void edtNumReciboEnter();
    void edtNumClienteEnter();
    void edtNumVendedorEnter();
    void edtNumRedaccionExit();
    void edtNumRedaccionEnter();
    void CalculaLinea();
    void btnAgregarRedaccionClick();
    void btnEliminarClick();
    void CalculaTotales();
    void btnBuscarClientesClick();
    void btnAltaClientesClick();
    void btnBuscarVendedoresClick();
    void btnBuscarRedaccionClick();
    void btnCargarBDClick();
    void btnCancelarRecClick();
    void btnEliminarRecClick();
    void btnImprimirClick();
    void btnVistaPreviaClick();
    void btnHelpClick();

    // The lines of the grid's data rows, as the save reads them.
    QVector<LineaRecibo> Lineas() const;

    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void RecibeVendedor(const VendedorDevuelto &vendedor) override;
    void RecibeProducto(const ProductoElegido &producto) override;
    void RecibeCuentaDet(const CuentaDetDevuelta &cuenta) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void PreparaGrid();
    void FilaVacia();
    void LimpiaRedaccion();
    void MuestraContraparte(const DatosContraparte &d);
    void Habilita(bool capturando);
    NucleoRecibo nucleo_;
};

extern TfrmAltaRecibos *frmAltaRecibos;
