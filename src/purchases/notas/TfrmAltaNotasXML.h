#pragma once

#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"
#include "purchases/notas/NotaProveedorXML.h"

#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaNotasXML;
}

// "ALTA NOTAS DE CRÉDITO POR XML": the credit notes a supplier issued to the
// company, read one CFDI file at a time, checked with the concept they go to
// and the invoices they apply to, and kept in a pending list that one save
// stores (GuardadoNotasXML), each note in its own unit of work.
class TfrmAltaNotasXML : public QWidget {
public:
    explicit TfrmAltaNotasXML(QWidget *parent = nullptr);
    ~TfrmAltaNotasXML() override;

    std::unique_ptr<Ui::TfrmAltaNotasXML> ui;

    // Mode fields the menu writes.
    QString TipoNota = QStringLiteral("Crédito");
    QString TipoProducto = QStringLiteral("Bienes");
    QString TipoProveedor = QStringLiteral("Bienes");
    QString TipoPersona = QStringLiteral("Proveedor");
    QString TipoMoneda = QStringLiteral("Pesos");

    // Looked up once.
    QString Titulo, FiltroCuentas, TipoPoliza;
    int IDTipoPoliza = 0, IDCtaMayorIVA = 0, IDMonedaPesos = 0, IDMonedaDolares = 0;

    // The period and its entry.
    int Ejercicio = 0, Mes = 0;
    QDate FechaPoliza;
    qv::Currency PorcIVAAnual;
    int NumPoliza = 0, IDPoliza = 0;

    // The note being captured.
    QString NumNotaTexto, Serie, UUID;
    // The note text shown for a file without folio (a proposal the save
    // numbers again); empty otherwise.
    QString NotaPropuesta;
    int NumNota = 0;
    QDate FechaNota{1900, 1, 1};
    bool ConvertirAPesos = false;
    qv::Currency TipoCambio, Subtotal, IVA, RetIVA, RetISR, IEPS, Total, SubtotalMasIVA;
    bool ModificaImportes = false;

    // The supplier and the concept.
    int IDProveedor = 0, NumProveedor = 0, IDCuentaProveedor = 0, IDCuentaDolares = 0, IDCuentaFluctuacion = 0,
        IDRFC = 0;
    QString NomProveedor, RFCProveedor, MonedaProveedor;
    int IDCtaMayor = 0, IDSubCta = 0;
    QString NomSubCta, NomFijoSubCta;

    QString Mensaje;

    // The hidden lists parallel to the visible combos.
    qv::ui::Lista cbxIDCtaMayor, cbxIDSubCta;
    qv::ui::Lista cbxNumProveedor, cbxIDProveedor, cbxIDCtaProv, cbxMonProveedor, cbxTipoProv, cbxIDAntProv,
        cbxIDCtaFlucProv, cbxIDCtaProvDlls, cbxRegimen;

    void FormShow();
    void cbxTipoProveedorChange();
    void edtEjercicioExit();
    void edtMesExit();
    void cbxCtaMayorChange();
    void cbxTipoGastoChange();
    void cbxNomProveedorChange();
    void cbxRFCProveedorChange();
    void cbxTipoMonedaChange();
    void edtNumNotaExit();
    void edtFechaExit();
    void LimpiaCaptura();
    void btnSelCFDIClick();
    void CargaXML(const QString &archivo);
    void CalculaTotales();
    bool ValidaCaptura();
    void btnAgregarClick();
    // An edit of the related-invoice grid ended: a typed invoice number is
    // looked up among the supplier's invoices, a typed "Crédito" is read.
    void grdFacturasEditCellDone(int fila, int col);
    bool ValidaGuardar();
    void btnCargarBDClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PreparaRejillas();
    void ProveedorEnIndice(int i);
    void MuestraImportes();
    void LeeImporte(int cual);
    void FilaFacturasVacia();
    // Only the invoice number and the "Crédito" of a row are typed.
    void EditablesFacturas(int fila);
    bool escribiendo_ = false;
    bool mostrado_ = false;
};

extern TfrmAltaNotasXML *frmAltaNotasXML;
