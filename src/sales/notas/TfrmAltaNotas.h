#pragma once

#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"
#include "sales/notas/CalculoNota.h"
#include "sales/notas/FacturaNota.h"
#include "sales/notas/ModeloNotas.h"
#include "documents/ValidacionNota.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaNotas;
}
class QShowEvent;

// "ALTA NOTAS DE CRÉDITO / CARGO": the credit and charge notes customers and
// suppliers issued on paper, registered against their invoices.  The mode
// (note kind and person type) comes from the menu item; the period at the
// top chooses the month whose notes the list shows and in which a new note
// is dated.  One note at a time is captured, spread over invoice rows and
// saved with its journal movements; ticked notes of the list are deleted.
//
// What the window computes and checks lives in src/sales/notas without
// widgets (CalculoNota, FacturaNota, ModeloNotas, ValidacionNota,
// GuardadoNota); the window reads its fields into them.
//
// Sources: TfrmAltaNotas.cpp (creation, showing, period, list, deletion),
// TfrmAltaNotasCaptura.cpp (the note captured, its invoice rows and save).
class TfrmAltaNotas : public QWidget {
public:
    explicit TfrmAltaNotas(QWidget *parent = nullptr);
    ~TfrmAltaNotas() override;

    std::unique_ptr<Ui::TfrmAltaNotas> ui;

    // --- Mode fields (written by the opener) ---
    QString TipoNota, TipoPersona, TipoProveedor, TipoProducto, TipoMoneda;

    // --- Settings derived on creation and show ---
    qv::sales::ModoNota Modo;
    int IDCuentaIVARecuperado = 0, IDCuentaIVAPorRecuperar = 0, IDCuentaIVAPorCobrar = 0, IDMonedaPesos = 0;
    int IDCuentaIVA = 0, IDTipoPoliza = 0;
    int Ejercicio = 0, Mes = 0;
    qv::Currency PorcIVAAnual;

    // --- The note being captured ---
    QString Serie;
    int NumNota = 0;
    int NumNotaPropuesto = 0;
    QDate FechaNota;
    qv::sales::PersonaNota Persona;
    qv::Currency Subtotal, IVA, Total, PorcIVA;
    int IDSubCuentaIVA = 0, IDCtaMayorConcepto = 0;
    int IDMonedaNota = 0;
    QString TipoMonedaNota, TotalLetra;
    qv::Currency SaldoPorAplicar;
    bool SubtotalTecleado = false;

    // The hidden parallel lists of the code and name lists.
    qv::ui::Lista cbxIDCliente, cbxRFCCliente, cbxIDCtaCte, cbxMoneda, cbxTipoProv, cbxIDAntProv, cbxIDCtaFlucProv,
        cbxIDCtaProvDlls, cbxRegimen, cbxIDCtaMayor;
    // The concept subaccounts the grid's list offers (refilled as it opens).
    QStringList ListaSubcuentas;

    // The invoice grid's columns (0 is the check box).
    enum ColFactura {
        gMarca,
        gConcepto,
        gFactura,
        gFecha,
        gTotalFac,
        gSaldoFac,
        gAplicado,
        gIDFactura,
        gSubtotal,
        gIVA,
        gTotal,
        gPorcIVA,
        gIDCuenta,
        gIDMoneda,
        gTipoCambio,
        gTipoMoneda,
        gColumnas
    };

    // --- Creation, show, period, list (TfrmAltaNotas.cpp) ---
    void FormCreate();
    void FormShow();
    void cbxTipoProveedorChange();
    void edtEjercicioKeyPress();
    void edtEjercicioExit();
    void edtMesExit();
    void CargarNotas();
    void btnEliminarSelClick();
    void btnAltaClienteClick();
    qv::sales::ModeloNotas *modelo() const { return modelo_; }

    // --- Capture and application to invoices (TfrmAltaNotasCaptura.cpp) ---
    void LimpiarCaptura();
    void edtNumNotaExit();
    void edtDiaExit();
    void cbxNumClienteChange();
    void cbxNomClienteChange();
    void CalcularImportes();
    void edtSubtotalExit();
    void edtTotalExit();
    void cbxConceptoChange();
    void grdFacturasComboChange(int fila);
    void grdFacturasEditCellDone(int fila, int col);
    void CalcularRenglon(int fila);
    void grdFacturasEditingDone();
    void btnEliminarFacClick();
    // The note as the check and the save read it (the grid's numbers read
    // strictly: a typo stops the save with its message).
    qv::documents::CapturaNota Captura() const;
    void btnGuardarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    qv::sales::ModeloNotas *modelo_ = nullptr;
    bool escribiendo_ = false;
    void preparaRejillas();
    void preparaEditores();
    void avanzaCelda();
    void filaVacia();
    void tomaPersona(int indice);
    void recomponeFecha();
    qv::Currency tasaElegida(bool avisa);
    void enfoca(qv::documents::CampoNota campo);
};

extern TfrmAltaNotas *frmAltaNotas;
