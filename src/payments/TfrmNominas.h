#pragma once

#include "payments/Nominas.h"
#include "payments/PanelPago.h"
#include "platform/ui/Lista.h"

#include <QGroupBox>
#include <memory>

namespace Ui {
class TfrmNominas;
}

// The nómina panels of the payment window, weekly and fortnightly twins:
// the periods still owed (with the special ones the filler adds); applying
// them lists each with its balance as the amount to pay.  The save checks
// the rows (RevisaNominas) and pays each period (ContabilizarNominas) against
// the wages subaccount of its kind.
class TfrmNominas : public QGroupBox, public qv::payments::PanelPago {
public:
    ~TfrmNominas() override;

    std::unique_ptr<Ui::TfrmNominas> ui;
    qv::ui::Lista lbxNominasID;
    int IDSubCtaSueldos = 0;

    QWidget *panel() override { return this; }
    QWidget *primerControl() override;
    qv::Currency total() const override;
    void limpia() override;
    void refrescaPendientes() override { LlenaPeriodos(); }
    bool valida(qv::payments::Pago &p) override;
    void contabiliza(qv::payments::Pago &p) override;

    void btnSeleccionarNomClick();
    void grdNominasEditingDone();
    void btnEliminarNomClick();
    QVector<qv::payments::FilaNomina> Filas() const;

protected:
    // `sufijo`: "Sem" or "Quin", appended to the controls' names.
    TfrmNominas(QWidget *parent, qv::payments::MarcoPago &marco, const qv::payments::ClaseNomina &clase,
                const QString &tipoNomina, const QString &sufijo, const QString &textoTotal);

private:
    qv::payments::MarcoPago &marco_;
    const qv::payments::ClaseNomina &clase_;
    QString tipoNomina_;
    void PreparaGrid();
    void LlenaPeriodos();
};

class TfrmNominasSemanales : public TfrmNominas {
public:
    TfrmNominasSemanales(QWidget *parent, qv::payments::MarcoPago &marco);
};

class TfrmNominasQuincenales : public TfrmNominas {
public:
    TfrmNominasQuincenales(QWidget *parent, qv::payments::MarcoPago &marco);
};
