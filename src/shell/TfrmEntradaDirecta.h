#pragma once

#include "shell/InstanciaUnica.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmEntradaDirecta;
}

// "SISTEMA DE CONTABILIDAD": an administrator's choice of tax regime and then
// of one of the client firms of that regime kept by the administrator's
// accounting office.  It refuses to go on when the installed data version is
// not the program's.  While it exists a second start of the program
// activates this one instead.  Closing it ends the program.
class TfrmEntradaDirecta : public QWidget {
public:
    explicit TfrmEntradaDirecta(QWidget *parent = nullptr);
    ~TfrmEntradaDirecta() override;

    // The administrator's accounting office: filters the firms and the
    // accountant user taken over.
    int IDContador = 0;
    // The regime chosen.
    int IDRegimen = 0;

    std::unique_ptr<Ui::TfrmEntradaDirecta> ui;

    void FormCreate();
    void FormShow();
    void FormClose();
    void lbxRegimenClick();
    void lbxEmpresasClick();
    void btnSalirClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<qv::shell::ServidorInstancia> instancia_;
};

extern TfrmEntradaDirecta *frmEntradaDirecta;
