#pragma once

#include "parties/ReceptorCliente.h"
#include "parties/ReceptorVendedor.h"
#include "purchases/NucleoRecibo.h"
#include "purchases/ReceptorConceptos.h"
#include "purchases/ReceptorCuentaDet.h"
#include "pickers/ReceptorCompra.h"
#include "pickers/ReceptorProducto.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmAltaRecibos;
}

// The controls only the receipt with concepts has on its form: the concept
// catalogue and the agency purchase the receipt bills.  All null on the
// plain receipt.
struct ControlesConceptos {
    QLabel *lblCompra = nullptr;
    QLineEdit *edtCompra = nullptr;
    QPushButton *btnSelCompra = nullptr;
    QPushButton *btnAgregarConceptos = nullptr;
};

// "RECIBOS": the company's own numbered receipts to a customer or to a
// sundry debtor, lines of wordings priced by quantity, no taxes.  A number
// typed that is stored shows that receipt, from where it is cancelled or
// deleted.  What is not about widgets lives in NucleoRecibo.
class TfrmAltaRecibos : public QWidget,
                        public ReceptorCliente,
                        public ReceptorVendedor,
                        public ReceptorProducto,
                        public ReceptorCuentaDet,
                        public ReceptorCompra,
                        public ReceptorConceptos {
public:
    explicit TfrmAltaRecibos(QWidget *parent = nullptr);
    ~TfrmAltaRecibos() override;

    // The controls both receipts have (on the receipt with concepts, handed
    // over from its own form; btnVistaPrevia is the plain receipt's alone).
    std::unique_ptr<Ui::TfrmAltaRecibos> ui;
    ControlesConceptos Conceptos;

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
    int IDCompra = 0;         // the agency purchase the receipt bills
    // The receipt with concepts (TfrmAltaRecibosCon), and whether the
    // company is a travel agency, which links receipts to its purchases.
    const bool ConConceptos = false;
    bool EsAgencia = false;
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
    void btnAgregarConceptosClick();
    void btnSelCompraClick();
    // Quantity, price or amount edited on a line of the receipt with concepts.
    void grdDetalleReciboEditCellDone(int col, int row);

    // The lines of the grid's data rows, as the save reads them.
    QVector<LineaRecibo> Lineas() const;

    void RecibeCliente(const ClienteDevuelto &cliente) override;
    void RecibeVendedor(const VendedorDevuelto &vendedor) override;
    void RecibeProducto(const ProductoElegido &producto) override;
    void RecibeCuentaDet(const CuentaDetDevuelta &cuenta) override;
    void RecibeCompra(const CompraDevuelta &compra) override;
    void RecibeConceptos(const QString &origen, const QVector<ConceptoAplicado> &conceptos) override;

protected:
    // Builds the receipt with concepts' own form on the window, hands the
    // common controls over under their names and fills its own ones.
    using MontaFormulario = std::unique_ptr<Ui::TfrmAltaRecibos> (*)(QWidget *ventana, ControlesConceptos &propios);
    TfrmAltaRecibos(QWidget *parent, MontaFormulario montaConConceptos);
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void PreparaGrid();
    void FilaVacia();
    void LimpiaRedaccion();
    void MuestraContraparte(const DatosContraparte &d);
    void Habilita(bool capturando);
    // The caller key the dialogs get and hand back.
    const char *Origen() const;
    // The row a new line goes to: the grid's one empty row, else a new one.
    int FilaDestino();
    void PonLinea(int row, const QString &codigo, const QString &texto, const LineaRecibo &l, int idProducto);
    LineaRecibo LeeLinea(int row) const;
    NucleoRecibo nucleo_;
};

extern TfrmAltaRecibos *frmAltaRecibos;
