#pragma once

#include "accounting/cuentas/ReceptorCuenta.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmBusquedaCuentas;
}
class QStandardItemModel;

// "BÚSQUEDA DE CUENTAS": the modal dialog with which a sales document window
// picks the income subaccount of a line (the subaccounts of one major
// account) or any account its module allows.  A double click (or Enter) on a
// row takes the account and closes the dialog; whatever way it closes, it
// hands the account taken to its caller.
class TfrmBusquedaCuentas : public QWidget {
public:
    explicit TfrmBusquedaCuentas(QWidget *parent = nullptr);
    ~TfrmBusquedaCuentas() override;

    std::unique_ptr<Ui::TfrmBusquedaCuentas> ui;

    // Set by the opener before the dialog is shown.
    QString Origen;
    QString NivelCuenta;  // "Subcuenta" or "Todas"
    int IDCtaMayor = 0;
    QString TipoProducto;
    QString TipoFactura;
    QString TipoNota;
    QDate FechaDocumento;
    // The window that receives the account (default: the owner, when it
    // implements ReceptorCuenta).
    ReceptorCuenta *Receptor = nullptr;

    // The grid's columns.
    enum Columna {
        colNum,
        colNombre,
        colPorcIVA,
        colIDCuenta,
        colEsExenta,
        colEsMayor,
        colEsTitulo,
        colPorcIEPS,
        colEsTasaCero,
        NumColumnas
    };

    QStandardItemModel *Modelo = nullptr;
    qv::Currency PorcIVA;
    bool MuestraIVA = false;
    // The account taken so far.
    CuentaDevuelta Eleccion;

    void FormCreate();
    void FormShow();
    void FormClose();
    void grdBusquedaCuentasDblClickCell(int fila);
    void LimpiaGrid();

    // The text line ("redacción") of the account on the sales windows that
    // write their lines by account: the existing one, or a new one created
    // for it.  A failed creation is reported with the library's message
    // followed by " la redacción"; the result is then 0 or less.
    static int RedaccionDeCuenta(const CuentaDevuelta &cuenta);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool entregado_ = false;
    bool modoTodas() const;
};

extern TfrmBusquedaCuentas *frmBusquedaCuentas;
