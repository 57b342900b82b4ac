#pragma once

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmSelDocumento;
}

// "SELECCIONA EL DOCUMENTO": lists the company's documents of one kind
// (invoices, pre-invoices, remissions, quotations), lets the user tick one and
// hands it, when the dialog closes, to the window that opened it.
class TfrmSelDocumento : public QDialog {
public:
    explicit TfrmSelDocumento(QWidget *parent = nullptr);
    ~TfrmSelDocumento() override;

    std::unique_ptr<Ui::TfrmSelDocumento> ui;

    // Set by the opener before showing the dialog.
    QString Origen;          // caller key: "FacturaElec3", "Alta Guia V33"
    QString TipoDocumento;   // "Factura", "Prefactura", "Remision", "Cotizacion"
    QDate FechaReferencia;   // date of the first listing
    // The opener's document loader, given the kind and the chosen id (0: none).
    std::function<void(const QString &tipo, int idDocumento)> Receptor;

    void FormShow();
    void BuscarDocumentos(const QString &tipoBusqueda, const QString &numero);
    void btnBuscarClick();
    void grdDocumentosDblClick(int fila);
    void btnAplicarClick();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    int IDDocumento = 0;
    bool entregado_ = false;
};
