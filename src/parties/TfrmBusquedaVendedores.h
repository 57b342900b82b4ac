#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmBusquedaVendedores;
}
class QComboBox;
class ReceptorVendedor;

// "BÚSQUEDA DE VENDEDORES": the dialog with which a sales window picks one
// salesman, by name or by number, out of the active salesmen.  It opens
// modal; an opener that lets its user go on working (the receipts) makes it
// modeless before showing it.  Whatever
// way it closes (the "Aplicar" button, Esc, the window's close box) it hands
// its choice (possibly none) to its caller.
class TfrmBusquedaVendedores : public QWidget {
public:
    explicit TfrmBusquedaVendedores(QWidget *parent = nullptr);
    ~TfrmBusquedaVendedores() override;

    std::unique_ptr<Ui::TfrmBusquedaVendedores> ui;

    // Set by the opener before the dialog is shown.
    QString Origen;
    // The window that receives the salesman (default: the owner, when it
    // implements ReceptorVendedor).
    ReceptorVendedor *Receptor = nullptr;

    // The choice: 0, 0 and empty when none.
    int IDVendedor = 0;
    int NumVendedor = 0;
    QString NomVendedor;

    void FormCreate();
    void FormShow();
    void FormClose();
    void rgpBusquedaVendedorClick();
    void cbxNumVendedorChange();
    void cbxNomVendedorChange();
    void btnAplicarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Entrada {
        int id = 0;
        int numero = 0;
        QString nombre;
    };
    QList<Entrada> vendedores_;  // the active salesmen, by number
    bool entregado_ = false;
    QString juzgado_[2];  // the last text judged in the name and number lists
    void limpiaEleccion();
    void elige(QComboBox *lista, bool porNumero);
};

extern TfrmBusquedaVendedores *frmBusquedaVendedores;
