#pragma once

#include "pickers/NumeroProducto.h"

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaRedaccion;
}
class QShowEvent;

// "ALTA DE REDACCIÓN": registers a numbered wording, the free text the sales
// windows use as the concept of a service line, stored as a service whose
// description is the text.  From the menu for the company's general
// wordings; from the product search ("Busqueda Redaccion") for the customer
// or expense account that search shows, modally, closing after a save.
class TfrmAltaRedaccion : public QWidget {
public:
    explicit TfrmAltaRedaccion(QWidget *parent = nullptr);
    ~TfrmAltaRedaccion() override;

    std::unique_ptr<Ui::TfrmAltaRedaccion> ui;

    // Set by the opener (empty: the defaults of FormShow).
    QString Origen;
    QString TipoProducto;
    QString TipoFactura;
    int IDCliente = 0;
    int IDCuentaContable = 0;
    bool EsFijo = false;

    // The number shown (a proposal until the save).
    int NumPropuesto = 0;

    void FormCreate();
    void FormShow();
    // False when the number typed is not a whole number (told; the focus stays).
    bool edtNumRedaccionExit();
    void btnGuardarClick();
    void btnLimpiarClick();

    qv::sales::CatalogoProducto catalogo() const {
        return {TipoProducto, TipoFactura, IDCliente, IDCuentaContable, EsFijo};
    }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool desdeBusqueda() const { return Origen.trimmed() == QLatin1String("Busqueda Redaccion"); }
    bool esServicio() const { return TipoProducto == QLatin1String("Servicios"); }
    void proponeNumero();
};

extern TfrmAltaRedaccion *frmAltaRedaccion;
