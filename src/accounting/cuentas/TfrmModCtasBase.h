#pragma once

#include <QPersistentModelIndex>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmModCtasBase;
}

// "MODIFICACION DE CUENTAS BASE": changes one account of the base catalogue
// (name, position, nature, type, title), each changed field through its own
// call.  Opened by the base-catalogue window on a double click; as it closes
// it brings that window's node of the account up to date.
class TfrmModCtasBase : public QWidget {
public:
    explicit TfrmModCtasBase(QWidget *parent = nullptr);
    ~TfrmModCtasBase() override;

    std::unique_ptr<Ui::TfrmModCtasBase> ui;

    // Set by the opener: the base account shown (below 1: none) and its node
    // in the base-catalogue window's tree.
    int IDCuenta = 0;
    QPersistentModelIndex Nodo;

    bool NumeroCambiado = false;
    bool TituloCambiado = false;

    void FormCreate();
    void FormShow();
    void FormClose();
    void btnModificarClick();
    void tbsEstadoCuentaShow();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The account shown, as FormShow read it: a click never applies the
    // values shown for one account to another.
    int mostrada_ = 0;
};

extern TfrmModCtasBase *frmModCtasBase;
