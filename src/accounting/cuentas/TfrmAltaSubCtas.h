#pragma once

#include "accounting/cuentas/ReceptorSubCuenta.h"

#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TfrmAltaSubCtas;
}
class QStandardItemModel;
class QStandardItem;

// "ALTA SUB-CUENTAS": adds a subaccount under one major account without
// leaving the window at work, showing that major account's accounts as a
// tree with check boxes, and can store which of them belong to one account
// filter of the catalogue.  The opener sets the fields, gives its receiver
// and shows it (modal); on closing with a new subaccount the receiver gets
// it (without one given, the opener when it is a receiver: the registry's
// way).  The dialog deletes itself when it closes.
class TfrmAltaSubCtas : public QDialog {
public:
    explicit TfrmAltaSubCtas(QWidget *parent, ReceptorSubCuenta *receptor = nullptr);
    ~TfrmAltaSubCtas() override;

    std::unique_ptr<Ui::TfrmAltaSubCtas> ui;

    QString Origen;  // "Alta Depósitos", "Detalle Amortizacion" or empty
    int IDCuentaMayor = 0;
    QString TipoCobranzaOrigen;
    QString Filtro;  // a filter column of the catalogue, or empty
    int IDSubCuenta = 0;
    QString NomSubCuenta;

    void FormShow();
    void CargaArbolCuentas();
    void MarcaCuentasFiltro();
    void btnGuardarClick();
    void btnLimpiarClick();
    void btnFiltroClick();
    // Ticked becomes unticked and the reverse.
    static void CambiaEstadoNodo(QStandardItem *nodo);
    QStandardItemModel *modelo() const { return modelo_; }

protected:
    void showEvent(QShowEvent *ev) override;
    void closeEvent(QCloseEvent *ev) override;

private:
    void FormClose();
    QStandardItemModel *modelo_ = nullptr;
    QPointer<QObject> receptorObjeto_;
    ReceptorSubCuenta *receptor_ = nullptr;
    bool mostrado_ = false, cerrado_ = false;
};

// The dialog while it is open.
extern TfrmAltaSubCtas *frmAltaSubCtas;
