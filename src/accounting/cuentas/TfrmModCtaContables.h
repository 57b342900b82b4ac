#pragma once

#include "platform/money/Rate.h"

#include <QPersistentModelIndex>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmModCtaContables;
}

// The modification window of one account of the company chart: name,
// position, nature, type, title, exempt and without-RFC flags, IEPS
// percentage and SAT grouping link, each saved on its own; its status page
// deactivates and reactivates the account.  Opened by the chart window, whose
// tree it updates when it closes.
class TfrmModCtaContables : public QWidget {
public:
    explicit TfrmModCtaContables(QWidget *parent = nullptr);
    ~TfrmModCtaContables() override;

    std::unique_ptr<Ui::TfrmModCtaContables> ui;

    // Set by the opener: the account shown (below 1: none) and its node in
    // the chart window's tree.
    int IDCuenta = 0;
    QPersistentModelIndex Nodo;

    bool PosicionCambiada = false;
    bool TituloCambiado = false;
    bool HuboCambios = false;

    void FormCreate();
    void FormShow();
    void FormClose();
    void btnModificarClick();
    void btnDesactivarClick();
    void btnActivarClick();
    void chkTieneIEPSClick();
    void cbxCtaMayorSATChange();
    void LlenaCtasMayorSAT();
    void LlenaCuentasSAT(int idCtaMayorSAT);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Guardada {
        bool existe = false;
        QString numero, nombre, naturaleza, tipoCuenta, nomTitulo, estado;
        int posicion = 0, idCuentaSAT = 0, idCtaMayorSAT = 0;
        bool esMayor = false, esExenta = false, sinRFC = false;
        qv::Rate porcIEPS;
    };
    Guardada lee() const;
    void cambiaEstado(const QString &estado);
};

extern TfrmModCtaContables *frmModCtaContables;
