#pragma once

#include "treasury/activos/GuardadoFinActivo.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAltaFinActivoFijo;
}

// "FINANCIAMIENTO ACTIVO FIJO": one payment from a bank account to the
// creditor that financed a fixed asset, with the bank's charges split into
// advances, capital, interest, commissions, late interest, IVA and others;
// its entry preview, its save, the lookup of a saved payment by number and
// its deletion.
class TfrmAltaFinActivoFijo : public QWidget {
public:
    explicit TfrmAltaFinActivoFijo(QWidget *parent = nullptr);
    ~TfrmAltaFinActivoFijo() override;

    // Columns of the bank lines (0 holds the check box).
    enum { cFecha = 1, cDescripcion, cCargos, cAbonos, cColumnas };

    std::unique_ptr<Ui::TfrmAltaFinActivoFijo> ui;

    // The capture as it stands and the payment looked up (0: a new one).
    PagoFinActivo Pago;
    int IDCheque = 0;
    // The cheque number is proposed once per type chosen (a transfer's and a
    // card payment's at every exit of the date).
    bool PropuestaCheque = true;
    bool PropuestaBloqueada = false;
    bool Pendiente = false;
    // The number last confirmed with Enter in "No." (the workbook's name).
    int NumConfirmado = 0;
    QString MensajeError;
    // The creditor ids and asset invoice ids parallel to their lists.
    QStringList IDsAcreedor, IDsFacturaActivo, IDsBanco, TiposMovConcepto;
    // The file the workbook goes to (the save dialog; tests replace it).
    std::function<QString(const QString &propuesto)> ArchivoExcel;

    void FormCreate();
    void FormShow();
    void cbxNomBancoChange();
    void edtFechaCHExit();
    void cbxAplicarAChange();
    void edtNumChequeKeyPress();
    void cbxNomAcreedorChange();
    void cbxNomFacActivoChange();
    void btnAgregarClick();
    void btnEliminarLineasClick();
    void grdCargosEditingDone();
    void btnCalcularClick();
    void btnEnviarXLSClick();
    void btnLimpiarClick();
    void btnGuardarClick();
    void btnEliminarClick();
    void LimpiaDatos();
    void LimpiaActivo();
    void HabilitaCaptura(bool habilita);
    void ConsultaPago();
    // The bank lines as typed (amounts read strictly: letters throw
    // qv::ui::CampoNoNumerico naming the cell).
    QVector<LineaFinActivo> Lineas() const;
    // The breakdown fields as typed, read strictly.
    DesgloseFinActivo LeeDesglose() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void proponeNumero();
    void muestraDesglose(const DesgloseFinActivo &d, bool conCeros);
    void llenaActivos();
    int idCtaAcreedores_ = 0;
    bool mostrado_ = false;
};

extern TfrmAltaFinActivoFijo *frmAltaFinActivoFijo;
