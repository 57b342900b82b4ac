#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmDesligarFoliosRecFacAgcia;
}

// "DESLIGAR FOLIOS DE COMPRA DE RECIBOS Y FACTURAS" of a travel agency: the
// links of one purchase folio, receipt or invoice
// (stpRepRelComprasporFolio); the ticked ones removed
// (Tfunc.EliminarCompraDet).
class TfrmDesligarFoliosRecFacAgcia : public QWidget {
public:
    explicit TfrmDesligarFoliosRecFacAgcia(QWidget *parent = nullptr);
    ~TfrmDesligarFoliosRecFacAgcia() override;

    std::unique_ptr<Ui::TfrmDesligarFoliosRecFacAgcia> ui;

    // The folio searched and the ids of the row being handled.
    int Folio = 0;
    int IDCompra = 0, IDCompraDet = 0;

    void rgpTipoBusquedaClick();
    void btnEjecutarClick();
    void btnEliminarClick();
    void btnCancelarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PreparaRejilla();
    void FilaVacia();
    QString TipoBusqueda() const;
    bool mostrado_ = false;
};

extern TfrmDesligarFoliosRecFacAgcia *frmDesligarFoliosRecFacAgcia;
