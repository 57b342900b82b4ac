#pragma once

#include "accounting/polizas/ReceptorRFC.h"
#include "payments/GastosDirectos.h"
#include "payments/PanelPago.h"
#include "platform/ui/Lista.h"

#include <QGroupBox>
#include <functional>
#include <memory>

namespace Ui {
class TfrmGastosDirectos;
}

// The direct-expense panel of the payment window ("GASTOS DIRECTOS"): one
// expense line at a time is captured (typed, or read from the expense's
// CFDI), worked out from its total by CalculaLineaGasto and, once
// RevisaCapturaGasto passes, added to the grid; on save the kind's block
// (ValidaGastosDirectos) checks the rows and ContabilizarGastosDirectos posts
// them.  The grid shows columns 1 to 16 (movement letter to total); each data
// row's whole line is kept beside it in Lineas.
class TfrmGastosDirectos : public QGroupBox, public qv::payments::PanelPago, public ReceptorRFC {
public:
    TfrmGastosDirectos(QWidget *parent, qv::payments::MarcoPago &marco);
    ~TfrmGastosDirectos() override;

    std::unique_ptr<Ui::TfrmGastosDirectos> ui;
    qv::ui::Lista cbxIDCtaMayorGastos, cbxIDSubCta, cbxSubCtaNomFijo, cbxIDSubCtaExe, cbxSinRFC, cbxIDRFC,
        cbxTipoPersona, cbxNomRFC;
    QString NomFijoCtaMayorGastos;
    // The parts were edited: the total follows them (false after a clear, a
    // change of type, a computation from the parts or Enter in the total).
    bool ModificaSubtotal = false;
    // The lines of the grid's data rows, in order.
    QVector<qv::payments::FilaGasto> Lineas;
    // Tests choose the CFDI file without the file dialog.
    std::function<QString()> ElegirXML;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void cbxTipoCtasGastosChange();
    void cbxTipoGastoChange();
    void btnSelCFDIClick();
    void btnAgregarClick();
    void btnEliminarSelGastosClick();
    void LimpiaCapturaGasto();
    void cbxRFCChange();
    void btnAltaRFCClick();
    // The RFC dialog's hand-back: the RFC selected, or added to the lists.
    void RecibeRFC(const RFCDevuelto &rfc) override;
    // Works the line out (from its parts or its total) and rewrites the edits.
    void CalculaGasto();
    // The line the capture holds, worked out from its total.
    qv::payments::FilaGasto LineaCapturada() const;

private:
    qv::payments::MarcoPago &marco_;
    void PreparaGrid();
    void LlenaRFC();
    void EscribeImportes(const qv::payments::FilaGasto &f);
};

// Opens the RFC register dialog for the payment window's panels (caller key
// "Alta Cheques CFDI"), owned by `receptor`, which gets the RFC back as the
// dialog closes.
void AbreAltaRFCPago(QWidget *receptor, const QString &tipoPersona, const QString &rfcPropuesto);
