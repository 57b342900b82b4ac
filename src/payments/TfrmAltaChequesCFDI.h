#pragma once

#include "payments/Pago.h"
#include "payments/PanelPago.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace Ui {
class TfrmAltaChequesCFDI;
}
class QComboBox;
namespace qv::db {
class Query;
}

// The payment window: one outgoing payment of a company bank account (a
// cheque, a transfer, a debit-card movement or a cancelled cheque number)
// spread over operation kinds.  The header says which account pays, how,
// when, under which number and rate, to whom and how much; each kind's panel
// (registered with PanelesPago, hosted in the kind table's order) captures
// what the payment covers; the save (GuardaPago) writes it all as one unit
// of work; the account's payments of the month are listed below, where they
// are printed, viewed in the ledger and deleted.
class TfrmAltaChequesCFDI : public QWidget, public qv::payments::MarcoPago {
public:
    explicit TfrmAltaChequesCFDI(QWidget *parent = nullptr);
    ~TfrmAltaChequesCFDI() override;

    std::unique_ptr<Ui::TfrmAltaChequesCFDI> ui;

    // Opening fields, written by the opener.
    QString TipoBeneficiario, TipoOperacion, TipoProducto = QStringLiteral("Bienes");

    // The payment being captured (header, fixed accounts, save state).
    qv::payments::Pago Cheque;
    int IDMonedaPesos = 0;
    QString RFCExtranjero;
    qv::Currency SaldoPorAplicarActual, SaldoSinGastosND, PorcIVAAnual;
    int MesAnterior = 0, EjercicioAnterior = 0, EjercicioCaja = 0;
    QString AplicarAAnterior;
    bool ProponerNumero = true, ProponerNumeroInicial = true;
    // The hidden lists beside the bank-account and destination-bank combos.
    qv::ui::Lista cbxIDBancoCta, cbxNomBan, cbxIDBancoCtaFluct, cbxIDMonedaBanco, cbxTipoMonedaBanco,
        cbxIDBancoPrincipal, cbxSimbMoneda;
    qv::ui::Lista cbxIDBanco, cbxCveBanco, cbxRazBanco;

    // The kinds' panels, in the table's order.
    qv::payments::PanelesPago Paneles;
    qv::payments::PanelPago *PanelDe(const QString &tipoOperacion) const;

    // MarcoPago.
    qv::payments::Pago &pago() override { return Cheque; }
    void CalculaSaldoPorAplicar() override;
    qv::Currency SaldoPorAplicar() const override { return SaldoPorAplicarActual; }
    qv::Currency TipoCambioCapturado() const override;

    // Frame.
    void FormCreate();
    void FormShow();
    void cbxTituloOperacionChange();
    void cbxTipoOperacionChange();
    void cbxTipoOperacionKeyPress();
    void edtImporteKeyPress();
    void MuestraPanel();
    void LimpiaPaneles();
    void CalculaSaldoConDiferencia();
    void LimpiaPantalla();
    void RefrescaListasPendientes();

    // Header.
    void LlenaCuentasBancos(bool soloFiltradas);
    void CambiaCuentaBanco();
    void cbxAplicarAChange();
    void edtFechaChequeExit();
    void edtNumChequeKeyPress();
    void cbxNumTarjetaChange();
    void edtTipoCambioExit();
    void cbxBancoDestChange();
    void SeleccionaBeneficiario();
    void edtImporteExit();
    void ConsultaCheques();
    void AgregaChequeLista();
    void MuestraChequeExistente();
    void BloqueaCaptura(bool bloquea);
    void LimpiaCaptura();

    // Save, voucher, ledger view, deletion (TfrmAltaChequesCFDIGuardar.cpp).
    void btnGuardarClick();
    bool ValidarCheque();
    void ImprimirPolizaCheque();
    void grdChequesDblClickCell(int fila);
    void btnEliminarSelClick();
    void btnLimpiarClick();
    void btnHelpClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool mostrada_ = false, destruyendo_ = false;
    QPointer<QWidget> verContabilidad_;
    void Conecta();
    void PreparaGridCheques();
    void ProponeNumero(bool periodoMovido);
    // One payment of the list as its query gives it.
    struct FilaLista {
        int id = 0;
        QDate fecha;
        QString tipo, clave, numCheque, numTarjeta, mes, ejercicio, beneficiario;
        qv::Currency total;
        QString numChequeComp;
    };
    static FilaLista LeeFilaLista(qv::db::Query &q);
    void FilaCheque(int fila, const FilaLista &c, bool agregada);
    bool guardaTrasChecks();
};

extern TfrmAltaChequesCFDI *frmAltaChequesCFDI;
