#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

namespace Ui {
class TfrmDetalleFacPemex;
}

// "DETALLE DE LA FACTURA A PEMEX": the purchase references an invoice to
// PEMEX carries (contract, order request, financial position, managing
// centre, O.I.E., reserve, position, requesting area, payment days).
// "Aplicar" formats them as a block of fixed-label lines and hands the block
// to the window that opened the dialog, which adds it to the concept of the
// line it adds.  Modeless; "Aplicar" and "&Salir" only hide it.
class TfrmDetalleFacPemex : public QDialog {
public:
    explicit TfrmDetalleFacPemex(QWidget *parent = nullptr);
    ~TfrmDetalleFacPemex() override;

    std::unique_ptr<Ui::TfrmDetalleFacPemex> ui;

    // The opener's hand-over: it keeps the block and adds its line.
    std::function<void(const QString &bloque)> Receptor;

    // The block of the nine references, every line ended by a line break.
    QString Bloque() const;
    void btnAplicarClick();
    void btnLimpiarClick();
    void btnSalidaClick();

protected:
    void showEvent(QShowEvent *event) override;
};

// The one dialog of the program, while it exists (its opener creates it
// once; the invoice windows release it on their reset and close).
extern QPointer<TfrmDetalleFacPemex> frmDetalleFacPemex;
// Releases the dialog when present.
void LiberarDetalleFacPemex();
