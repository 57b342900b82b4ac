#pragma once

#include "accounting/polizas/ReceptorRFC.h"
#include "payments/cajachica/GuardaCajaChica.h"
#include "platform/ui/Lista.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAltaCajaChica;
}

// "REEM. CAJA CHICA": the receipts of small cash expenses gathered into one
// reimbursement of the month.  A receipt is typed (or read from its CFDI),
// worked out by CalculaRecibo and, once RevisaRecibo passes, added to the
// grid; "Guardar" stores and posts the reimbursement through
// GuardaCajaChica.  The grid shows columns 0 to 15 (tick to total) and keeps
// the rest hidden; each data row's whole receipt is kept beside it in Recibos.
class TfrmAltaCajaChica : public QWidget, public ReceptorRFC {
public:
    explicit TfrmAltaCajaChica(QWidget *parent = nullptr);
    ~TfrmAltaCajaChica() override;

    std::unique_ptr<Ui::TfrmAltaCajaChica> ui;

    int IDCajaChica = 0;
    int NumCajaChica = 0;
    QDate Fecha;
    QDate FechaConsulta = QDate(1900, 1, 1);
    int NumCajaConsulta = 0;
    qv::Currency ImporteReembolso;
    bool EsModificacion = false;
    bool TieneCheque = false;
    qv::Currency PorcentajeIVAAnual;
    bool ModificaImportes = false;
    QString Errores;
    // The receipts of the grid's data rows, in order.
    QVector<qv::cajachica::ReciboCaja> Recibos;
    qv::cajachica::CuentasCaja Cuentas;

    // Hidden lists beside the combo boxes.
    qv::ui::Lista cbxIDCtaMayorCaja, cbxIDSubCta, cbxNumSubCta, cbxSubCtaNomFijo, cbxIDSubCtaExe, cbxSinRFC, cbxIDRFC,
        cbxTipoPersona, cbxNomRFC;
    // Tests choose the CFDI file without the file dialog.
    std::function<QString()> ElegirXML;

    void FormShow();
    bool edtFechaExit();
    void cbxTipoCtasCajaChange();
    void btnConsultarClick();
    void LlenarNumerosCaja();
    void cbxNumCajaChange();
    void MostrarCaja();
    void edtImporteExit();
    void CalcularTotales();
    void cbxTipoGastoChange();
    void cbxTieneIVAChange();
    void cbxRFCChange();
    void btnAltaRFCClick();
    void RecibeRFC(const RFCDevuelto &rfc) override;
    // Works the receipt out and rewrites the edits.
    void CalcularImportes();
    bool ValidarCaptura();
    void btnAgregarClick();
    void LimpiarCaptura();
    void btnSelCFDIClick();
    void btnEliminarSelClick();
    void LimpiarPantalla();
    void btnLimpiarCajaClick();
    void btnEliminarCajaClick();
    void btnGenRepCobClick();
    void btnGuardarClick();
    bool HayPendientes() const;
    void btnHelpClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Gasto {
        int id = 0;
        QString nombre, nomFijo;
        bool exenta = false, sinRFC = false, flete = false, tieneIEPS = false, parteExenta = false;
    } gasto_;
    int idCtaMayorGrupo_ = 0, idCtaIVAGrupo_ = 0;
    QString nomGrupo_, nomFijoGrupo_, rfcExtranjero_;
    qv::cajachica::ResultadoRecibo calculo_;
    bool mostrado_ = false;
    // The receipt number shown for the last document read without folio.
    QString numeroMostrado_;

    void PreparaGrid();
    void LlenaRFC();
    void HabilitarControles(bool si);
    void AgregarRenglon(const qv::cajachica::ReciboCaja &r);
    void EscribeRenglon(int fila, const qv::cajachica::ReciboCaja &r, bool guardado);
    void PintaRenglon(int fila);
    qv::cajachica::ReciboCaja ReciboCapturado() const;
    void EscribeImportes();
    int CuentaIVA(qv::Currency porc) const;
    int siguienteNumero(const QDate &fecha) const;
    void seleccionaPorcentaje(qv::Currency porc);
    qv::cajachica::CajaChica documento() const;
};

extern TfrmAltaCajaChica *frmAltaCajaChica;
