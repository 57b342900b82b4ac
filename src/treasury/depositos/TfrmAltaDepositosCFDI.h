#pragma once

#include "platform/ui/Lista.h"
#include "treasury/depositos/EstadoDeposito.h"
#include "treasury/depositos/PanelCobranza.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TfrmAltaDepositosCFDI;
}

// "CAPTURA DEPÓSITO DE COBRANZA": the vouchers of a bank account's monthly
// collection report ("Rep. Cob").  The header fixes the deposit and the
// voucher; each collection type's panel applies the voucher to documents or
// accounts until nothing is left to apply; "Guardar Ficha" saves it
// (GuardadoFicha) with every panel's lines.  The voucher being captured is
// `Estado`, which the panels and the save share.
class TfrmAltaDepositosCFDI : public QWidget {
public:
    explicit TfrmAltaDepositosCFDI(QWidget *parent = nullptr);
    ~TfrmAltaDepositosCFDI() override;

    std::unique_ptr<Ui::TfrmAltaDepositosCFDI> ui;
    qv::depositos::EstadoDeposito Estado;
    // The panels, in the order of the save.
    qv::depositos::PanelesCobranza Paneles;

    void FormCreate();
    void FormShow();
    void cbxNomBancoChange();
    void cbxNomBancoExit();
    void edtEjercicioExit();
    void edtMesExit();
    void edtNumFichaExit();
    void edtDiaExit();
    void edtValorFichaExit();
    void cbxTipoCobranzaChange();
    void cbxTipoCobroChange();
    void cbxBancoChequeChange();
    void btnGuardarFichaClick();
    void btnLimpiarClick();
    void btnHelpClick();
    void btnExcelClick();
    // Where the workbook goes, the proposed name given; empty: nothing is
    // written.  A save-file dialog unless replaced.
    std::function<QString(const QString &propuesto)> ArchivoExcel;

    bool BuscaOAltaDepositoVentana();
    void PreparaFicha();
    void PreparaSiguienteFicha();
    void MuestraPanelCobranza();
    void OcultaPaneles();
    void GuardaDatosCobro();
    void CalculaSaldoFicha();
    void MuestraFichaGuardada();
    void MuestraReporteCobranza();
    void LimpiaCobranza();
    qv::depositos::PanelCobranza *PanelVisible() const;

private:
    int siguienteNumFicha() const;
    void abreDeDeposito(const QString &clase, const QString &titulo);
    void configuraMovimientos();
    qv::ui::Lista cbxIDBanco;
    QList<int> idsCuentas_;
};

extern TfrmAltaDepositosCFDI *frmAltaDepositosCFDI;
