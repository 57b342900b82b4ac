#pragma once

#include "platform/ui/Lista.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmSelTipoFacturacion;
}
class QButtonGroup;
class QRadioButton;

// "TIPOS DE FACTURACIÓN": when a company issues a document kind under two or
// more active folio settings, the menu opens this chooser, which lists them
// (regime and series) and opens the invoice or payment-receipt window bound
// to the chosen one.
class TfrmSelTipoFacturacion : public QWidget {
public:
    explicit TfrmSelTipoFacturacion(QWidget *parent = nullptr);
    ~TfrmSelTipoFacturacion() override;

    std::unique_ptr<Ui::TfrmSelTipoFacturacion> ui;

    // Set by the opener.
    QString VersionCFDI;
    QString TipoComprobante = QStringLiteral("Factura CFD");
    bool ModoConsulta = false;
    bool ModoRecreacion = false;

    // The listed rows: the visible radio group and its parallel lists.
    QList<QRadioButton *> rgpTipoFac;
    qv::ui::Lista rgpIDTipoFac, rgpVersion;
    int IDEmpresaFolio = 0;
    // The window opened last.
    QWidget *VentanaAbierta = nullptr;

    void FormCreate();
    void FormShow();
    void btnAplicarClick();
    void btnSalirClick();
    int itemIndex() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QButtonGroup *grupo_ = nullptr;
    bool mostrada_ = false;
};

extern TfrmSelTipoFacturacion *frmSelTipoFacturacion;
