#pragma once

#include "platform/money/Currency.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmBusquedaClientes;
}
class QComboBox;
class ReceptorCliente;

// "BUSQUEDA DE CLIENTES": the modal dialog with which a sales, receivables or
// report window picks one customer, by name (any part of it, as the user
// types) or by RFC.  Whatever way it closes, it hands the chosen customer to
// its caller.
class TfrmBusquedaClientes : public QWidget {
public:
    explicit TfrmBusquedaClientes(QWidget *parent = nullptr);
    ~TfrmBusquedaClientes() override;

    std::unique_ptr<Ui::TfrmBusquedaClientes> ui;

    // Set by the opener before the dialog is shown.
    QString Origen;
    int IDMoneda = 0;
    QString TipoCliente;
    bool EsUbicacionCP = false;
    // The window that receives the customer (default: the owner, when it
    // implements ReceptorCliente).
    ReceptorCliente *Receptor = nullptr;

    // The chosen customer: its stored row, empty when none is loaded.
    QVariantMap Cliente;
    int IDCliente = 0;
    QString DomicilioCompleto, ColoniaCliente, CodigoPostalCliente, MetodoPago, NumCtaPago;

    void FormShow();
    void FormClose();
    void rgpBusquedaClienteClick();
    void rgpTipoCteTransClick();
    void CargarClientePorNombre(QComboBox *lista);
    void CargarClientePorRFC();
    void btnSalidaClick();
    // The entries of `lista` (a name list or the RFC list) whose customer's
    // name, number or RFC holds `texto`, accents and capitals aside; one
    // query over the search index, at most a couple of hundred entries.
    QStringList Coincidencias(QComboBox *lista, const QString &texto) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool entregado_ = false;
    // The customer-type restriction of the lists as the dialog was shown:
    // empty, "TODOS" (senders and receivers) or one type.
    QString filtroTipo_;
    void LimpiaElegido();
    void LeeMetodoPago();
};

extern TfrmBusquedaClientes *frmBusquedaClientes;
