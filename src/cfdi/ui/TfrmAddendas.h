#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTabWidget;

// The electronic sales-invoice window's side of the PEPSICO addenda: the three
// values it keeps between openings of the addenda dialog and the two edits of
// its own that show the order and supplier numbers.  The invoice window
// derives from it and, while it exists, is reached through
// formAddenda::FacturaElec3.
class TFacturaAddendaPepsico {
public:
    virtual ~TFacturaAddendaPepsico() = default;

    QString OrdenCompra;
    QString SolicitudPago;
    QString NumProveedor;
    QLineEdit *edtOrdenCompra = nullptr;   // "Orden de Compra No.:"
    QLineEdit *edtNumProveedor = nullptr;  // "      Proveedor No.:"
};

namespace formAddenda {

// The caller key of the electronic sales-invoice window.
inline const QString kFacturaElec3 = QStringLiteral("FacturaElec3");

// The open electronic sales-invoice window, which takes the values back when
// the dialog closes with the caller key "FacturaElec3".
extern TFacturaAddendaPepsico *FacturaElec3;

// Shows the main menu window again; the dialog calls it when it closes with
// an empty caller key.  Set by the shell.
extern std::function<void()> MostrarMenuPublico;

}  // namespace formAddenda

// "Agregar addenda": the small modal dialog in which the user captures the
// PEPSICO addenda values of an invoice (purchase-order, payment-request and
// supplier numbers).  The opener creates it, stores it in frmAddendas, sets
// the public fields below, the caption and shows it through showModal; on
// close the dialog hands the values back to the window named by Origen and
// releases itself.  The values are kept as text only; no XML is built here.
class TfrmAddendas : public QDialog {
public:
    explicit TfrmAddendas(QWidget *parent = nullptr);
    ~TfrmAddendas() override;

    QTabWidget *PageControl1 = nullptr;
    QWidget *tbsPepsico = nullptr;  // "Addenda PEPSICO", the only page
    QLabel *lblNumProveedor = nullptr;
    QLineEdit *edtNumProveedor = nullptr;
    QLabel *lblOrdenCompra = nullptr;
    QLineEdit *edtOrdenCompra = nullptr;
    QLabel *lblSolicitudPago = nullptr;
    QLineEdit *edtSolicitudPago = nullptr;
    QPushButton *btnOK = nullptr;

    // Set by the opener before the dialog is shown.
    QString Origen;       // caller key: "FacturaElec3", or empty for the main menu
    QString TipoAddenda;  // "PEPSICO" or "TODAS" show the PEPSICO page
    QString OrdenCompra;
    QString SolicitudPago;
    QString NumProveedor;

    void FormCreate();
    void FormShow();
    void FormClose();
    void btnOKClick();
    void edtNumProveedorKeyPress();
    void edtOrdenCompraKeyPress();
    void edtSolicitudPagoKeyPress();

    // Whether the page tbsPepsico is shown (its tab is visible).
    bool PaginaPepsicoVisible() const;

protected:
    void showEvent(QShowEvent *event) override;
    // Every way of closing (OK, the close box, Esc, showModal's end) passes here.
    void done(int result) override;

private:
    bool MuestraPepsico() const;
};

// The dialog being shown; cleared when it is freed.
extern TfrmAddendas *frmAddendas;
