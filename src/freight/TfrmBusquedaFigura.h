#pragma once

#include "platform/ui/Lista.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmBusquedaFigura;
}

// Finds a transport figure of the company by name or RFC and hands the one
// chosen back to its opener (ReceptorFigura) as it closes.
class TfrmBusquedaFigura : public QWidget {
public:
    explicit TfrmBusquedaFigura(QWidget *parent = nullptr);
    ~TfrmBusquedaFigura() override;

    std::unique_ptr<Ui::TfrmBusquedaFigura> ui;

    // Set by the opener.
    QString Origen;
    QString TipoFigura;

    // The figure chosen (0 for none).
    int IDFiguraTransporte = 0;
    qv::ui::Lista cbxCveFigura, cbxIDCatCPFigura;

    void FormShow();
    // Choosing in the name or the RFC list: the other lists follow and the
    // figure's data is shown.
    void EligeFigura(int idFigura);
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool mostrado_ = false, entregado_ = false;
};

extern TfrmBusquedaFigura *frmBusquedaFigura;
