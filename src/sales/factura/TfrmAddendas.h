#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAddendas;
}

// "AGREGAR ADDENDA": the values a receiver's addenda asks for.  For the kind
// "PEPSICO" (or "TODAS") it shows the purchase order, the payment request
// and the supplier number; "OK" takes the trimmed edits and closes.  On
// closing it hands the three values back to its opener: the ones taken, or
// those it was opened with when it closes without "OK".
class TfrmAddendas : public QDialog {
public:
    explicit TfrmAddendas(QWidget *parent = nullptr);
    ~TfrmAddendas() override;

    std::unique_ptr<Ui::TfrmAddendas> ui;

    // Set by the opener before showing.
    QString Origen;        // caller key ("FacturaElec3")
    QString TipoAddenda;   // "PEPSICO", "TODAS"
    QString OrdenCompra, SolicitudPago, NumProveedor;
    std::function<void(const TfrmAddendas &)> Receptor;

    void FormShow();
    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool pepsico() const;
    bool entregado_ = false;
};
